// The flight's folder as an output of the panel's frames: the trace, the
// sound, the plot's series and the progress line as the frames pass, and
// every frame's views kept; at the end, with the whole flight known, the key
// pictures and the contact sheet drawn from those views, and every file moved
// into place together. It takes nothing but the frames, the scenario flown
// and, at the end, the flight's outline: its phases, key moments and the
// pilot's clicks.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>

#include "bench/core/progress_line.h"
#include "bench/loop/live_output.h"
#include "bench/outputs/folder/flown_flight.h"
#include "bench/outputs/folder/folder_options.h"

namespace bench::folder {

class FlightFolder : public loop::LiveOutput {
public:
    // Opens the folder `options.out` (its files go in at commit()); the
    // progress line, when asked for, goes to `progress`.
    FlightFolder(const FolderOptions& options, const FlownScenario& scenario, ProgressLine& progress);
    ~FlightFolder() override;
    FlightFolder(const FlightFolder&) = delete;
    FlightFolder& operator=(const FlightFolder&) = delete;

    void show(const loop::LiveFrame& frame) override;

    // The flight's panel time at the last frame shown.
    std::int64_t last_ms() const;

    // Writes the files whole and moves them into place: the key pictures at
    // the moments of `outline`, pilot-clicks.csv of its clicks. Not at the
    // loop's end: a flight stopped half way writes nothing. Throws
    // std::runtime_error naming the file that cannot be written.
    void commit(FlightOutline outline);

    // What the folder holds, for the terminal.
    void list(std::ostream& out) const;

private:
    class Files;
    std::unique_ptr<Files> files_;
};

}  // namespace bench::folder
