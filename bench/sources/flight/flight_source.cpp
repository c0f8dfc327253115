// The built-in flight, flown in real time.
#include "bench/sources/flight/flight_source.h"

#include <algorithm>

#include "bench/core/published_variables.h"
#include "bench/sources/flight/flight_aircraft.h"

namespace bench::flight {
namespace {

// A stall (a dragged window, a debugger) is not made up in one frame beyond this.
constexpr std::int64_t max_catch_up_ms = 60'000;

}  // namespace

FlightSource::FlightSource(Scenario scenario, std::int64_t frame_ms) : model_(std::move(scenario), frame_ms) {}

std::string FlightSource::describe() const {
    return "built-in flight '" + model_.scenario().name + "', seed " + std::to_string(model_.scenario().seed);
}

void FlightSource::prepare(PanelSession& session) {
    report_ = aircraft_report(model_.sample(), model_.scenario());
    publish(session);
}

void FlightSource::publish(PanelSession& session) {
    publish_aircraft(session.variables(), {report_.state, cockpit_state(session.variables())});
}

void FlightSource::before_frame(PanelSession& session, const live::FrameTime& time) {
    if (!time.paused) flight_ms_ += time.elapsed_ms;
    flight_ms_ = std::min(flight_ms_, model_.sample().panel_time_ms + max_catch_up_ms);
    while (!model_.finished() && model_.sample().panel_time_ms + model_.frame_ms() <= flight_ms_) {
        model_.advance();
    }
    flight_ms_ = std::min(flight_ms_, model_.sample().panel_time_ms + model_.frame_ms());
    report_ = aircraft_report(model_.sample(), model_.scenario());
    publish(session);
    make_due_clicks(session, time.real_ms);
    // The clicks may have moved the altimeter's setting: the altitude follows it in this frame.
    publish(session);
}

void FlightSource::make_due_clicks(PanelSession& session, std::int64_t real_ms) {
    const auto& clicks = model_.pilot().clicks();
    for (; next_click_ < clicks.size() && clicks[next_click_].panel_time_ms <= model_.sample().panel_time_ms; ++next_click_) {
        const panel::ControlPoint& point = clicks[next_click_].point;
        if (!hands_.free(point.gauge, real_ms)) {
            ++clicks_let_go_;
            continue;
        }
        for (const auto& gauge : session.gauges()) {
            if (gauge->module_name() != point.gauge) continue;
            if (!gauge->click(point.x, point.y)) ++clicks_missed_;
        }
    }
}

void FlightSource::user_works(std::string_view module, std::int64_t real_ms) {
    hands_.user_works(module, real_ms);
}

live::SourceStatus FlightSource::status() const {
    if (model_.finished()) return {"The flight is over: the glider is at rest  (Esc quits)"};
    return {};
}

}  // namespace bench::flight
