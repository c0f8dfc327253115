// The replay's folder as an output of the panel's frames: the trace and the
// comparison's series at every trace step, the sound over the plot's window,
// the pictures and the progress line; then the plot, the contact sheet and
// the summary written whole, and every file moved into place together. Of
// the log it knows beforehand only the whole flight (its moments, phases and
// length, for the pictures, the plot and the summary); each frame's figures,
// the altitude the altimeter shows among them, come with the frame.
#pragma once

#include <memory>
#include <ostream>

#include "bench/core/progress_line.h"
#include "bench/loop/live_output.h"
#include "bench/outputs/folder/folder_options.h"
#include "bench/outputs/folder/replayed_log.h"

namespace bench::folder {

class ReplayFolder : public loop::LiveOutput {
public:
    // Opens the folder `options.out` (its files go in at commit()) for the
    // replay of `log`; the progress line, when asked for, goes to `progress`.
    ReplayFolder(const FolderOptions& options, const ReplayedLog& log, ProgressLine& progress);
    ~ReplayFolder() override;
    ReplayFolder(const ReplayFolder&) = delete;
    ReplayFolder& operator=(const ReplayFolder&) = delete;

    void show(const loop::LiveFrame& frame) override;

    // Where the replay stood at its last frame, log time.
    double last_log_s() const;

    // Writes the files whole, moves them into place and says on `out` what
    // the folder holds. Not at the loop's end: a replay stopped half way
    // writes nothing. Throws std::runtime_error naming a file that cannot be written.
    void commit(std::ostream& out);

private:
    class Files;
    std::unique_ptr<Files> files_;
};

}  // namespace bench::folder
