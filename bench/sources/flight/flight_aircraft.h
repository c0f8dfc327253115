// The built-in flight's frame as the panel's sources all report it: the
// aircraft state the publisher turns into host variables, and the flight's
// own figures for the trace.
#pragma once

#include "bench/core/aircraft_state.h"
#include "bench/sources/flight/flight_model.h"

namespace bench::flight {

AircraftReport aircraft_report(const FlightSample& sample, const Scenario& scenario);

}  // namespace bench::flight
