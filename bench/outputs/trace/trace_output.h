// `--trace FILE`: the live session as the flight's CSV trace, the same
// columns as a flight folder's trace.csv and the source's status last
// ("no data ..." while a feed is lost), one row per panel frame.
#pragma once

#include <filesystem>

#include "bench/loop/live_output.h"
#include "bench/panel/panel_readings.h"
#include "bench/panel/panel_trace.h"

namespace bench::outputs {

class TraceOutput : public loop::LiveOutput {
public:
    // Throws FileWriteError naming the file when it cannot be written.
    explicit TraceOutput(const std::filesystem::path& file) : file_(file), trace_(file_, true) {}
    void show(const loop::LiveFrame& frame) override;
    void finish() override { file_.commit(); }
    std::size_t rows() const { return trace_.rows(); }

private:
    AtomicFile file_;
    panel::PanelTrace trace_;
    panel::PanelReader reader_;
};

}  // namespace bench::outputs
