// Writing the live trace's rows.
#include "bench/outputs/trace/trace_output.h"

#include "bench/core/published_variables.h"

namespace bench::outputs {

void TraceOutput::show(const loop::LiveFrame& frame) {
    AircraftReport report = frame.aircraft != nullptr ? *frame.aircraft : AircraftReport{};
    // The source's own clock may have stood still in the user's pause.
    report.state.paused = report.state.paused || frame.time.paused;
    trace_.add(frame.time.panel_ms, report, frame.cockpit, reader_.read(frame.views), frame.status.message);
}

}  // namespace bench::outputs
