// What the flight's folder shows of the built-in flight: the day and task
// its summary gives, each frame's figures as the frame's report carries
// them, and, once the flight is over, its phases, its key moments and the
// pilot's clicks, which the flight's own rules find.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bench/core/aircraft_state.h"
#include "bench/core/flight_phase.h"
#include "bench/panel/panel_controls.h"

namespace bench::folder {

// The scenario flown, in the figures the folder shows.
struct FlownScenario {
    std::string name;
    std::uint64_t seed = 0;
    double time_limit_s = 0.0;             // the longest the flight may take
    double qnh_hpa = 0.0;
    double surface_temperature_c = 0.0;
    double wind_from_deg = 0.0;
    double wind_speed_kmh = 0.0;
    double layer_top_m = 0.0;              // the convective layer's top
    double thermal_velocity_scale_mps = 0.0;   // its w*
    double environment_sink_mps = 0.0;
    double goal_distance_m = 0.0;          // from the start
    double mc_setting_mps = 0.0;
    double release_altitude_m = 0.0;
    std::uint32_t com_frequency_bcd = 0;
};

// One frame of the flight, as the folder shows it.
struct FlownFrame {
    std::int64_t panel_time_ms = 0;        // the flight's own clock: stands still in the user's pause
    FlightPhase phase = FlightPhase::before_takeoff;
    bool paused = false;
    double altitude_m = 0.0;
    double airspeed_kmh = 0.0;
    double energy_rate_mps = 0.0;          // the true total-energy climb
    double speed_to_fly_kmh = 0.0;         // the pilot's
    double goal_distance_m = 0.0;
};

// The frame's figures from the built-in flight's report.
FlownFrame flown_frame(const AircraftReport& report);

// The flight as a whole, known at its end.
struct FlightOutline {
    std::vector<PhaseSpan> phases;         // in time order
    std::vector<KeyMoment> moments;        // in time order, within the flight
    std::vector<panel::PilotClick> clicks; // every click the pilot planned, in time order
};

// The flight as the folder keeps it from its frames, and its outline at the end.
struct FlownFlight {
    FlownScenario scenario;
    std::int64_t frame_ms = 0;
    std::vector<FlownFrame> frames;        // one per panel frame, the first at panel time 0
    FlightOutline outline;
};

}  // namespace bench::folder
