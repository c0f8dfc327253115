// A flight log's moment as the panel's frames report it, and the log's
// figures read back from such a frame for the replay's folder, which takes
// nothing but the frames.
#pragma once

#include <cstdint>

#include "bench/core/aircraft_state.h"
#include "bench/sources/log/logged_flight.h"

namespace bench::replay {

// The flight at `log_time_s`, `replay_ms` into the replay with `tick`
// simulation steps taken.
AircraftReport logged_report(const LoggedFlight& flight, double log_time_s, std::int64_t replay_ms, std::int64_t tick);

// What the log gave at the frame of `report` (made by logged_report).
LoggedState logged_state(const AircraftReport& report);

}  // namespace bench::replay
