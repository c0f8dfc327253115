// A session on the real gauges worked by knobs and buttons alone: the frame
// loop on a stepped clock with the hardware's controls polled first in each
// frame, and the trace written. A test works its devices between frames and
// reads the trace's rows back.
#pragma once

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/inputs/bindings_file.h"
#include "bench/inputs/device_events.h"
#include "bench/inputs/hardware_controls.h"
#include "bench/loop/frame_loop.h"
#include "bench/outputs/trace/trace_output.h"
#include "tests/support/still_source.h"
#include "tests/support/trace_csv.h"

namespace test_support {

inline constexpr std::int64_t knob_frame_ms = 55;

class KnobSession {
public:
    KnobSession(std::string_view bindings_toml, const bench::inputs::HardwareChoice& choice, const std::string& name)
        : trace_file_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()) + ".csv")),
          trace_(trace_file_),
          hardware_(bench::inputs::bindings_from_toml(toml::parse(bindings_toml, std::string_view("test.toml")), "test.toml"), choice, notes,
                    "test") {}
    ~KnobSession() { std::filesystem::remove(trace_file_); }

    // One frame: the hardware's input, then the loop's frame into the trace.
    void frame() {
        real_ms_ += knob_frame_ms;
        loop_.set_panel_ms(real_ms_);
        hardware_.poll(panel_, switches_, real_ms_);
        const bench::loop::FrameTime time{real_ms_, knob_frame_ms, real_ms_, false};
        trace_.show(loop_.frame(time));
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) frame();
    }

    // The trace, once the session is over (no frame after it).
    const std::vector<TraceRow>& rows() {
        if (!rows_) {
            trace_.finish();
            rows_ = read_trace(trace_file_);
        }
        return *rows_;
    }
    // The values a column took, each once in the order taken.
    std::vector<std::string> column_steps(const std::string& column) {
        std::vector<std::string> steps;
        for (const TraceRow& row : rows()) {
            const std::string& value = row.at(column);
            if (steps.empty() || steps.back() != value) steps.push_back(value);
        }
        return steps;
    }

    bench::inputs::HardwareControls& hardware() { return hardware_; }
    const bench::loop::FrameLoop& loop() const { return loop_; }
    std::ostringstream notes;

private:
    StillSource source_;
    bench::loop::LivePanel panel_{source_, 1'700'000'000'000};
    bench::loop::FrameLoop loop_{panel_, source_};
    bench::loop::SessionSwitches switches_;
    std::filesystem::path trace_file_;
    bench::outputs::TraceOutput trace_;
    bench::inputs::HardwareControls hardware_;
    std::int64_t real_ms_ = 0;
    std::optional<std::vector<TraceRow>> rows_;
};

}  // namespace test_support
