// The flight's sample as an aircraft state.
#include "bench/sources/flight/flight_aircraft.h"

#include "bench/core/unit_conversions.h"

namespace bench::flight {
namespace {

constexpr double knots_per_kmh = 1.0 / contract::kmh_per_knot;
constexpr double knots_per_mps = contract::kmh_per_mps / contract::kmh_per_knot;

}  // namespace

AircraftReport aircraft_report(const FlightSample& sample, const Scenario& scenario) {
    const GliderState& glider = sample.glider;
    AircraftReport report;
    AircraftState& state = report.state;
    state.indicated_airspeed_kt = glider.airspeed_kmh * knots_per_kmh;
    state.vertical_speed_mps = glider.vertical_speed_mps;
    state.altitude_m = glider.altitude_m;
    state.qnh_hpa = scenario.weather.qnh_hpa;
    state.on_ground = glider.on_ground;
    state.ground_speed_kt = glider.ground_velocity_mps.length() * knots_per_mps;
    state.outside_temperature_c = sample.outside_temperature_c;
    state.flap_position = 0.0;   // the DG300 flies without flaps
    state.time_rate = 1.0;
    state.tick = sample.tick;
    state.paused = sample.paused;

    AircraftDetails& details = report.details;
    details.sim_time_s = sample.sim_time_s;
    details.phase = phase_name(sample.phase);
    details.airspeed_kmh = glider.airspeed_kmh;
    details.energy_rate_mps = glider.energy_rate_mps;
    details.air_vertical_mps = glider.air_vertical_mps;
    details.glider_sink_mps = glider.polar_vertical_mps;
    details.bank_deg = degrees(glider.bank_rad);
    details.heading_deg = degrees(bearing_of(unit_of_bearing(glider.heading_rad)));
    details.pilot_speed_to_fly_kmh = sample.speed_to_fly_kmh;
    details.goal_distance_km = km_of_metres(sample.goal_distance_m);
    details.ground_east_m = glider.ground_position_m.east;
    details.ground_north_m = glider.ground_position_m.north;
    return report;
}

}  // namespace bench::flight
