// A simulator's reading as the aircraft state every source gives the one
// publisher (published_variables.h): the glider's state from the simulator,
// the tick counter from the feed. The altimeter setting and the com frequency
// are the cockpit's, which the feed keeps (knob_reconciler.h).
#pragma once

#include <cstdint>

#include "bench/core/aircraft_state.h"
#include "bench/sources/feeds/simulator_reading.h"

namespace bench::feeds {

AircraftState aircraft_state(const SimulatorReading& reading, std::int64_t tick_counter);

// Whether the reading shows the glider at rest, by the publisher's one rule.
inline bool at_rest(const SimulatorReading& reading) { return bench::at_rest(aircraft_state(reading, 0)); }

}  // namespace bench::feeds
