// The moments of a logged flight worth a picture: the take-off, the
// strongest climb, the longest glide and the landing, and the window of the
// flight the plot shows in detail.
#pragma once

#include <vector>

#include "bench/outputs/folder/replayed_log.h"
#include "bench/sources/log/logged_flight.h"

namespace bench {

// In time order; a moment the flight does not have (no glide, say) is left out.
std::vector<folder::ReplayMoment> replay_moments(const log::LoggedFlight& flight);

// Ten minutes of the flight around the end of its strongest climb, so that
// the climb and the glide after it are in view; the whole flight if shorter.
folder::TimeWindow detail_window(const log::LoggedFlight& flight);

}  // namespace bench
