// A simulator's reading as an aircraft state; see feed_aircraft.h.
#include "bench/sources/feeds/feed_aircraft.h"

namespace bench::feeds {

AircraftState aircraft_state(const SimulatorReading& reading, std::int64_t tick_counter) {
    AircraftState aircraft;
    aircraft.indicated_airspeed_kt = reading.indicated_airspeed_kt;
    aircraft.vertical_speed_mps = reading.vertical_speed_mps;
    // What an altimeter set to the standard pressure shows: the altitude in the standard atmosphere.
    aircraft.altitude_m = reading.pressure_altitude_m;
    aircraft.on_ground = reading.on_ground;
    aircraft.ground_speed_kt = reading.ground_speed_kt;
    aircraft.outside_temperature_c = reading.outside_temperature_c;
    aircraft.flap_position = reading.flap_position;
    aircraft.time_rate = reading.time_rate;
    aircraft.tick = tick_counter;
    aircraft.paused = reading.paused;
    aircraft.position = reading.position;
    return aircraft;
}

}  // namespace bench::feeds
