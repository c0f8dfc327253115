// Writing the live trace's rows.
#include "bench/live/trace_output.h"


namespace bench::live {

void TraceOutput::show(const LiveFrame& frame) {
    AircraftReport report = frame.aircraft != nullptr ? *frame.aircraft : AircraftReport{};
    // The row's time is the panel's; the source's own clock may have stood still in a pause.
    report.sample.panel_time_ms = frame.time.panel_ms;
    report.sample.paused = report.sample.paused || frame.time.paused;
    trace_.add(report.sample, report.altimeter_should_show_m, flight::cockpit_state(*frame.variables),
               reader_.read(frame.views), frame.status.message);
}

}  // namespace bench::live
