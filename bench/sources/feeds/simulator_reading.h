// What a simulator's datagram says about the glider, whichever protocol
// brought it: the neutral reading every protocol's reader fills, in one set
// of units (each reader converts a field as it reads it, with feed_units.h).
#pragma once

#include <optional>
#include <string>

#include "bench/core/aircraft_state.h"

namespace bench::feeds {

struct SimulatorReading {
    // The glider as the simulator tells it. Its altitude is the pressure
    // altitude (what an altimeter set to 1013.25 hPa shows), with the
    // standard sea-level pressure; the tick counter is the feed's, not the reading's.
    AircraftState aircraft;
    // What the simulator tells beyond the state, where its protocol carries
    // it: true airspeed, heading and wind (for a glide computer app); the
    // flight's inner workings (its phase, its true total-energy climb) stay empty.
    AircraftDetails details;
    std::optional<double> pressure_setting_hpa;   // the simulator's own altimeter setting, when it has one
    std::optional<double> com_frequency_mhz;      // the simulator's com radio, when it has one
    // What the source cannot tell that the panel needs, for the status over
    // the gauges ("no airspeed in the NMEA sentences: ground speed shown");
    // empty when it tells everything.
    std::string lacking;
};

}  // namespace bench::feeds
