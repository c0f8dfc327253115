// A flight log's moment as the panel's frames report it (logged_state.h
// reads it back).
#pragma once

#include <cstdint>

#include "bench/core/aircraft_state.h"
#include "bench/core/logged_state.h"
#include "bench/sources/log/logged_flight.h"

namespace bench::log {

// The flight at `log_time_s`, `replay_ms` into the replay with `tick`
// simulation steps taken.
AircraftReport logged_report(const LoggedFlight& flight, double log_time_s, std::int64_t replay_ms, std::int64_t tick);

}  // namespace bench::log
