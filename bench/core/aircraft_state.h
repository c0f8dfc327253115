// What a source knows of the aircraft in one frame, whichever source it is:
// the built-in flight, a flight log, a simulator's feed or its recording.
// Each source fills it in these units, converting its own figures where it
// reads them; one publisher (published_variables.h) turns it into the host
// variables the gauges read, so a value goes from any source to a needle the
// same way.
#pragma once

#include <cstdint>
#include <optional>

#include "bench/core/aircraft_position.h"
#include "bench/core/flight_phase.h"
#include "bench/core/cockpit_state.h"
#include "contract/units.h"

namespace bench {

struct AircraftState {
    double indicated_airspeed_kt = 0.0;
    double vertical_speed_mps = 0.0;             // up positive, as a pressure variometer sees it
    // Altitude in the day's atmosphere: the standard one shifted to the
    // sea-level pressure `qnh_hpa`. A source that knows only the pressure
    // altitude gives it with the standard pressure.
    double altitude_m = 0.0;
    double qnh_hpa = contract::standard_pressure_hpa;
    bool on_ground = false;
    std::optional<double> ground_speed_kt;       // none: the source cannot tell
    double outside_temperature_c = 15.0;
    double flap_position = 0.0;                  // the host's flap number: below 1 is the speed position
    double time_rate = 1.0;                      // 1 at normal rate
    std::int64_t tick = 0;                       // simulation steps taken: stands still in a pause
    bool paused = false;                         // the simulation stands still
    std::optional<AircraftPosition> position;    // none: the source cannot tell
};

// A glider at rest: on the ground and slower than this over the ground. The
// ground speed decides, not the airspeed: a parked glider in a wind reads a
// few knots indicated (FlightGear's default 3 kt wind gives 2.5 kt).
inline constexpr double at_rest_below_kt = 1.0;

inline bool at_rest(const AircraftState& aircraft) {
    return aircraft.on_ground && aircraft.ground_speed_kt && *aircraft.ground_speed_kt < at_rest_below_kt;
}

// What a source knows beyond the variables it sets, for the trace's columns:
// none where it cannot tell (the column is then left empty).
struct AircraftDetails {
    std::optional<double> sim_time_s;            // the simulation's clock: stands still in a pause
    std::optional<FlightPhase> phase;            // circling, before takeoff, ...; none: unknown
    std::optional<double> airspeed_kmh;          // the source's own figure, where it has one in km/h
    std::optional<double> energy_rate_mps;       // the true total-energy climb
    std::optional<double> air_vertical_mps;
    std::optional<double> glider_sink_mps;
    std::optional<double> bank_deg;
    std::optional<double> heading_deg;
    std::optional<double> pilot_speed_to_fly_kmh;
    std::optional<double> goal_distance_m;       // over the ground
    std::optional<double> ground_east_m;
    std::optional<double> ground_north_m;
    // The flight's own clock and figures, for the folders' pictures, plots and summaries.
    std::optional<std::int64_t> played_ms;       // panel time the flight has played: stands still in the user's pause
    std::optional<double> log_time_s;            // a log's clock: UTC seconds as in the log
    std::optional<int> climb_index;              // which of the day's climbs the pilot is on or heading for
    std::optional<double> raw_vertical_speed_mps;   // a log's altitude change from the fix before over the time between
    std::optional<double> true_airspeed_kmh;
    std::optional<double> ground_speed_kmh;      // the source's own figure, where it has one in km/h
    std::optional<double> measured_temperature_c;   // where the source measured it (the state's may stand in for it)
    std::optional<double> wind_from_deg;         // where the wind blows from, true, at the aircraft
    std::optional<double> wind_speed_kmh;
};

// A source's report of one frame.
struct AircraftReport {
    AircraftState state;
    AircraftDetails details;
    // The settings the source's simulator holds, already weighed against the
    // panel's own knobs (a simulator's feed): they replace the cockpit's for
    // this frame. None: the cockpit is the panel's alone.
    std::optional<CockpitState> cockpit;
};

}  // namespace bench
