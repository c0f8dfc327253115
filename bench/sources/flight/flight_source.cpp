// The built-in flight, flown in real time.
#include "bench/sources/flight/flight_source.h"

#include <algorithm>

#include "bench/sources/flight/flight_aircraft.h"

namespace bench::flight {
namespace {

// A stall (a dragged window, a debugger) is not made up in one frame beyond this.
constexpr std::int64_t max_catch_up_ms = 60'000;

}  // namespace

// Plays the flight model against the loop's clock and reports its latest frame. Each step adds the
// elapsed time to a budget, spends it in whole model frames, rebuilds the report and collects the
// clicks that have come due. The report and click list are members overwritten by the next step,
// so pointers and spans to them show the newest frame.
FlightSource::FlightSource(Scenario scenario, std::int64_t frame_ms)
    : model_(std::move(scenario), frame_ms), report_(aircraft_report(model_.sample(), model_.scenario())) {}

std::string FlightSource::describe() const {
    return "built-in flight '" + model_.scenario().name + "', seed " + std::to_string(model_.scenario().seed);
}

const AircraftReport* FlightSource::step(const loop::FrameTime& time) {
    if (!time.paused) flight_ms_ += time.elapsed_ms;
    // At 50 ms a frame, a stall of any length costs at most 1200 steps.
    flight_ms_ = std::min(flight_ms_, model_.sample().panel_time_ms + max_catch_up_ms);
    // Time short of a frame carries over: 120 ms runs two 50 ms frames and keeps 20.
    while (!model_.finished() && model_.sample().panel_time_ms + model_.frame_ms() <= flight_ms_) {
        model_.advance();
    }
    // Takes effect once the flight is finished, when the loop above no longer spends the time that
    // keeps arriving.
    flight_ms_ = std::min(flight_ms_, model_.sample().panel_time_ms + model_.frame_ms());
    report_ = aircraft_report(model_.sample(), model_.scenario());
    due_.clear();
    const auto& clicks = model_.pilot().clicks();
    // Resumes where the last step stopped, so an index already passed is not handed out again.
    for (; next_click_ < clicks.size() && clicks[next_click_].panel_time_ms <= model_.sample().panel_time_ms; ++next_click_) {
        due_.push_back({clicks[next_click_].point, std::nullopt});
    }
    return &report_;
}

loop::SourceStatus FlightSource::status() const {
    if (model_.finished()) return {"The flight is over: the glider is at rest  (Esc quits)"};
    return {};
}

}  // namespace bench::flight
