// What a simulator's datagram says about the glider, whichever protocol
// brought it: the neutral reading every protocol's reader fills, in one set
// of units (each reader converts a field as it reads it, with feed_units.h).
#pragma once

#include <optional>
#include <string>

#include "bench/core/aircraft_position.h"

namespace bench::feeds {

struct SimulatorReading {
    double vertical_speed_mps = 0.0;          // up positive
    double indicated_airspeed_kt = 0.0;
    double pressure_altitude_m = 0.0;          // what an altimeter set to 1013.25 hPa shows
    std::optional<double> pressure_setting_hpa;   // the simulator's own altimeter setting, when it has one
    std::optional<double> com_frequency_mhz;      // the simulator's com radio, when it has one
    double flap_position = 0.0;                // the host's flap number: below 1 is the speed position
    double outside_temperature_c = 15.0;
    double time_rate = 1.0;                    // 1 at normal rate
    bool paused = false;                       // the simulation stands still
    bool on_ground = false;                    // on its wheels, as far as the simulator tells
    std::optional<double> ground_speed_kt;     // none: the simulator does not tell
    std::optional<AircraftPosition> position;  // none: the simulator does not tell (Condor)
    // What the source cannot tell that the panel needs, for the status over
    // the gauges ("no airspeed in the NMEA sentences: ground speed shown");
    // empty when it tells everything.
    std::string lacking;
};

}  // namespace bench::feeds
