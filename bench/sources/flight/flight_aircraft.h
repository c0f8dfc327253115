// The built-in flight's frame as the panel's sources all report it: the
// aircraft state the publisher turns into host variables, and the flight's
// own figures for the trace.
#pragma once

#include "bench/core/aircraft_state.h"
#include "bench/sources/flight/flight_model.h"

namespace bench::flight {

AircraftReport aircraft_report(const FlightSample& sample, const Scenario& scenario);

// The flight's sample as a frame reports it, for the folder: its clocks,
// phase, climb, pause and the figures the pictures, plot and summary show
// (the altitude, airspeed, total-energy climb, speed to fly, goal distance
// and temperature). The glider's attitude and position stay unset.
FlightSample flown_sample(const AircraftReport& report);

}  // namespace bench::flight
