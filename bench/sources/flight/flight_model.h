// The whole flight on panel time: the air mass, the glider, the pilot and the
// paused stretch, advanced one panel frame at a time, and a record of every
// frame for the bench to replay.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "bench/core/flight_phase.h"
#include "bench/sources/flight/air_mass.h"
#include "bench/sources/flight/glider_motion.h"
#include "bench/sources/flight/glider_polar.h"
#include "bench/sources/flight/pilot.h"
#include "bench/sources/flight/scenario.h"

namespace bench::flight {

// The flight at one panel frame.
struct FlightSample {
    std::int64_t panel_time_ms = 0;    // the panel's clock: runs on through the pause
    double sim_time_s = 0.0;           // the simulation's clock: stands still in the pause
    std::int64_t tick = 0;             // simulation steps taken
    bool paused = false;
    FlightPhase phase = FlightPhase::before_takeoff;
    int climb_index = 0;               // which of the scenario's climbs the pilot is on or heading for
    GliderState glider;
    double speed_to_fly_kmh = 0.0;     // the pilot's MacCready speed for the air he feels
    double goal_distance_m = 0.0;      // over the ground
    double outside_temperature_c = 0.0;
};

// The flight's step, and the panel's frame when `panel fly` flies it: 20
// frames a second, on purpose not the live panel's 18, so that the flight
// and its folders stay the ones its scenarios were tuned on.
inline constexpr std::int64_t default_frame_ms = 50;
// After coming to rest the flight goes on this long, for the panel at rest.
inline constexpr double rest_shown_s = 20.0;

class FlightModel {
public:
    explicit FlightModel(Scenario scenario, std::int64_t frame_ms = default_frame_ms);
    FlightModel(const FlightModel&) = delete;
    FlightModel& operator=(const FlightModel&) = delete;

    // One panel frame further.
    void advance();
    // At rest for a while, or past the scenario's time limit.
    bool finished() const;

    const FlightSample& sample() const { return sample_; }
    const Scenario& scenario() const { return scenario_; }
    const AirMass& air() const { return air_; }
    const GliderPolar& polar() const { return polar_; }
    const Pilot& pilot() const { return *pilot_; }
    std::int64_t frame_ms() const { return frame_ms_; }

private:
    bool pause_due() const;

    Scenario scenario_;
    std::int64_t frame_ms_;
    AirMass air_;
    GliderPolar polar_;
    std::unique_ptr<Pilot> pilot_;
    FlightSample sample_;
    double pause_phase_seen_s_ = -1.0;     // simulated time the pause's phase was first entered
    std::int64_t pause_end_ms_ = -1;       // panel time the pause ends; -1 before it begins
};

// Everything the bench needs to replay a flight, frame by frame.
struct FlightRecord {
    Scenario scenario;
    std::int64_t frame_ms = default_frame_ms;
    std::vector<FlightSample> samples;     // one per panel frame, the first at panel time 0
    std::vector<panel::PilotClick> clicks;        // in time order
    std::vector<KeyMoment> moments;        // in time order, within the flight
    std::vector<PhaseSpan> phases;
};

FlightRecord fly(const Scenario& scenario, std::int64_t frame_ms = default_frame_ms);

// Completes a record whose scenario, frame period and samples are set: its
// phases, the pilot's `clicks` in time order and its key moments.
void complete_record(FlightRecord& record, std::vector<panel::PilotClick> clicks);

// The moments of a recorded flight that deserve a picture: on the ground,
// the start-up on tow, the release, each climb, each cruise, the final glide,
// the pause, the arrival, the landing roll and the glider at rest.
std::vector<KeyMoment> key_moments(const FlightRecord& record);

}  // namespace bench::flight
