// Stepping the flight and recording it.
#include "bench/sources/flight/flight_model.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "bench/core/unit_conversions.h"
#include "contract/numeric.h"
#include "contract/units.h"

namespace bench::flight {
namespace {

// Steps the air, the glider and the pilot one panel frame at a time, and records a whole flight.
// Each step moves the panel clock first; a paused frame ends there, while any other asks the pilot
// for controls, moves the glider and refreshes the sample from both. The recording repeats this
// until the model is finished, then derives phase spans, sorted clicks and key moments from what
// it gathered.
AirMass air_of(const Scenario& scenario) {
    return AirMass(scenario.layer, scenario.thermals, scenario.environment_sink_mps, scenario.sink_areas);
}

}  // namespace

FlightModel::FlightModel(Scenario scenario, std::int64_t frame_ms)
    : scenario_(std::move(scenario)),
      frame_ms_(frame_ms),
      air_(air_of(scenario_)),
      polar_(GliderPolar::at_reference_loading(dg300_40)),
      pilot_(std::make_unique<Pilot>(scenario_, polar_)) {
    // Parked at the start field, lined up into the wind.
    sample_.glider.heading_rad = radians(scenario_.weather.wind_from_deg);
    // The initialisers and this body read the member, since the parameter has been moved from.
    sample_.goal_distance_m = scenario_.goal_m.length();
    sample_.outside_temperature_c = outside_temperature_c(scenario_.weather, 0.0);
}

// The pause happens once: its end time stays set after it is over, which keeps this false from
// then on.
bool FlightModel::pause_due() const {
    return pause_phase_seen_s_ >= 0.0 && pause_end_ms_ < 0 &&
           sample_.sim_time_s >= pause_phase_seen_s_ + scenario_.pause.after_s && scenario_.pause.duration_s > 0.0;
}

void FlightModel::advance() {
    sample_.panel_time_ms += frame_ms_;
    if (pause_due()) {
        // Counted from the current frame, and both ends are paused: 10 s at 50 ms a frame gives
        // 201 paused frames.
        pause_end_ms_ = sample_.panel_time_ms + contract::truncate_to_int32(std::round(scenario_.pause.duration_s * contract::ms_per_second));
    }
    sample_.paused = pause_end_ms_ >= 0 && sample_.panel_time_ms <= pause_end_ms_;
    if (sample_.paused) return;

    const double step_s = seconds_of_ms(frame_ms_);
    // The pilot decides on the state and time before the step; only then does the glider move.
    const GliderControls controls = pilot_->fly(sample_.glider, sample_.sim_time_s, sample_.panel_time_ms, step_s);
    advance_glider(sample_.glider, controls, air_, scenario_.weather, polar_, step_s);
    ++sample_.tick;
    // Computed from the tick rather than summed, so rounding does not build up: tick 1200 at 50 ms
    // is 60 s.
    sample_.sim_time_s = static_cast<double>(sample_.tick) * step_s;
    sample_.phase = pilot_->phase();
    sample_.climb_index = pilot_->climb_index();
    sample_.speed_to_fly_kmh = pilot_->speed_to_fly_kmh();
    sample_.goal_distance_m = (scenario_.goal_m - sample_.glider.ground_position_m).length();
    sample_.outside_temperature_c = outside_temperature_c(scenario_.weather, sample_.glider.altitude_m);
    // Latches the first entry only; coming back to the phase later does not move the pause.
    if (pause_phase_seen_s_ < 0.0 && sample_.phase == scenario_.pause.phase) pause_phase_seen_s_ = sample_.sim_time_s;
}

bool FlightModel::finished() const {
    if (sample_.sim_time_s >= scenario_.time_limit_s) return true;
    return sample_.phase == FlightPhase::at_rest && sample_.sim_time_s - pilot_->phase_start_s() >= rest_shown_s;
}

FlightRecord fly(const Scenario& scenario, std::int64_t frame_ms) {
    FlightModel model(scenario, frame_ms);
    FlightRecord record;
    record.scenario = scenario;
    record.frame_ms = frame_ms;
    // The parked frame at panel time 0 goes in first, so n steps leave n + 1 samples.
    record.samples.push_back(model.sample());
    while (!model.finished()) {
        model.advance();
        record.samples.push_back(model.sample());
    }

    // The phases as spans of panel time.
    for (const FlightSample& sample : record.samples) {
        if (record.phases.empty() || record.phases.back().phase != sample.phase) {
            // A span ends where the next begins, with no gap between them.
            if (!record.phases.empty()) record.phases.back().end_ms = sample.panel_time_ms;
            record.phases.push_back({sample.phase, sample.panel_time_ms, sample.panel_time_ms});
        }
    }
    // The last sample is shown for a full frame too.
    const std::int64_t end_ms = record.samples.back().panel_time_ms + frame_ms;
    if (!record.phases.empty()) record.phases.back().end_ms = end_ms;

    record.clicks = model.pilot().clicks();
    // Stable, so clicks at the same time keep the pilot's order.
    std::stable_sort(record.clicks.begin(), record.clicks.end(),
                     [](const panel::PilotClick& a, const panel::PilotClick& b) { return a.panel_time_ms < b.panel_time_ms; });
    record.moments = key_moments(record);
    return record;
}

}  // namespace bench::flight
