// Replaying a flight frame by frame on the panel session.
#include "bench/flight/flight_replay.h"

#include <stdexcept>
#include <string>

#include "bench/core/host_variables.h"

namespace bench::flight {

FlightReplay::FlightReplay(const FlightRecord& record, AltitudeUnits units) : record_(record), units_(units) {
    if (record_.samples.empty()) throw std::runtime_error("a flight without frames cannot be replayed");
    // The variables are there before the gauges first read them.
    publish();
    for (std::string_view module : panel_modules) gauges_.push_back(&session_.load(module));
    make_due_clicks();
    session_.frame();
}

CockpitState FlightReplay::cockpit() { return cockpit_state(session_.variables()); }

void FlightReplay::publish() { publish_flight_variables(session_.variables(), publish_inputs()); }

void FlightReplay::make_due_clicks() {
    const std::int64_t now_ms = sample().panel_time_ms;
    while (next_click_ < record_.clicks.size() && record_.clicks[next_click_].panel_time_ms <= now_ms) {
        const ControlPoint& point = record_.clicks[next_click_].point;
        if (!gauge(point.gauge).click(point.x, point.y)) ++missed_clicks_;
        ++next_click_;
    }
}

void FlightReplay::next_frame() {
    if (at_end()) return;
    ++frame_;
    session_.advance_ms(record_.frame_ms);
    publish();
    make_due_clicks();
    // The clicks may have moved the altimeter's setting: the altitude follows it in this frame.
    publish();
    session_.frame();
}

LoadedGauge& FlightReplay::gauge(std::string_view module) const {
    for (LoadedGauge* gauge : gauges_) {
        if (gauge->module_name() == module) return *gauge;
    }
    throw std::runtime_error("no gauge '" + std::string(module) + "' on the flight's panel");
}

std::vector<GaugeView> FlightReplay::views() const {
    std::vector<GaugeView> views;
    for (const LoadedGauge* gauge : gauges_) views.push_back(gauge->view());
    return views;
}

}  // namespace bench::flight
