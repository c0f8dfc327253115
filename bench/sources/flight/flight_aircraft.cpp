// The flight's sample as an aircraft state.
#include "bench/sources/flight/flight_aircraft.h"

#include <cmath>

#include "bench/core/unit_conversions.h"
#include "bench/sources/flight/day_weather.h"

namespace bench::flight {
namespace {

// Turns a flight sample and its scenario into the aircraft report the panel's sources share, and
// turns such a report back into a sample. The way out converts units and angles, places the glider
// on the globe and works out the wind anew from the scenario at the glider's altitude. The way
// back fills only part of a sample, so position, bank, heading and ground velocity keep their
// defaults after a round trip. Neither direction keeps state between calls.
constexpr double knots_per_kmh = 1.0 / contract::kmh_per_knot;
// Goes through km/h: 10 m/s is 36 km/h, about 19.4 kt.
constexpr double knots_per_mps = contract::kmh_per_mps / contract::kmh_per_knot;

// The start field, the origin of the flight's flat map: the Wasserkuppe.
constexpr double start_latitude_deg = 50.4986;
constexpr double start_longitude_deg = 9.9425;

// A place on the flight's map in degrees: a few tens of kilometres from the
// start, the flat map and the sphere agree to metres.
AircraftPosition position_of(const GliderState& glider) {
    AircraftPosition position;
    // Distance over the earth's radius is an angle in radians: 10 km north adds about 0.09
    // degrees.
    position.latitude_deg = start_latitude_deg + degrees(glider.ground_position_m.north / mean_earth_radius_m);
    // Circles of latitude shrink with the cosine, so 10 km east adds about 0.14 degrees here. The
    // cosine is taken at the start field, not at the glider, which keeps the map's scale constant.
    position.longitude_deg = start_longitude_deg + degrees(glider.ground_position_m.east /
                                                           (mean_earth_radius_m * std::cos(radians(start_latitude_deg))));
    // The track follows the velocity over the ground, so in a crosswind it differs from the
    // heading.
    position.track_deg = degrees(bearing_of(glider.ground_velocity_mps));
    return position;
}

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
    state.position = position_of(glider);

    AircraftDetails& details = report.details;
    details.sim_time_s = sample.sim_time_s;
    details.phase = sample.phase;
    details.airspeed_kmh = glider.airspeed_kmh;
    details.energy_rate_mps = glider.energy_rate_mps;
    details.air_vertical_mps = glider.air_vertical_mps;
    // Negative while the glider sinks, like the other vertical speeds.
    details.glider_sink_mps = glider.polar_vertical_mps;
    details.bank_deg = degrees(glider.bank_rad);
    // The detour through a unit vector brings the heading into the same range as the other
    // bearings reported here.
    details.heading_deg = degrees(bearing_of(unit_of_bearing(glider.heading_rad)));
    details.pilot_speed_to_fly_kmh = sample.speed_to_fly_kmh;
    details.goal_distance_m = sample.goal_distance_m;
    details.ground_east_m = glider.ground_position_m.east;
    details.ground_north_m = glider.ground_position_m.north;
    details.played_ms = sample.panel_time_ms;
    details.climb_index = sample.climb_index;
    const GroundVector wind = wind_at(scenario.weather, glider.altitude_m);
    details.wind_speed_kmh = mps_to_kmh(wind.length());
    // The wind vector points where the air goes; negated, it gives where the wind comes from. Air
    // moving east is a wind from the west.
    details.wind_from_deg = degrees(bearing_of(-1.0 * wind));
    return report;
}

FlightSample flown_sample(const AircraftReport& report) {
    const AircraftState& state = report.state;
    const AircraftDetails& details = report.details;
    FlightSample sample;
    // The details are optional: a report without them yields zeros, and further down the phase
    // before takeoff.
    sample.panel_time_ms = details.played_ms.value_or(0);
    sample.sim_time_s = details.sim_time_s.value_or(0.0);
    sample.tick = state.tick;
    sample.paused = state.paused;
    sample.phase = details.phase.value_or(FlightPhase::before_takeoff);
    sample.climb_index = details.climb_index.value_or(0);
    sample.glider.altitude_m = state.altitude_m;
    sample.glider.airspeed_kmh = details.airspeed_kmh.value_or(0.0);
    sample.glider.energy_rate_mps = details.energy_rate_mps.value_or(0.0);
    sample.speed_to_fly_kmh = details.pilot_speed_to_fly_kmh.value_or(0.0);
    sample.goal_distance_m = details.goal_distance_m.value_or(0.0);
    sample.outside_temperature_c = state.outside_temperature_c;
    return sample;
}

}  // namespace bench::flight
