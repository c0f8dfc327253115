// The moments of a logged flight worth a picture: the take-off, the
// strongest climb, the longest glide and the landing, and the window of the
// flight the plot shows in detail.
#pragma once

#include <string>
#include <vector>

#include "bench/sources/log/logged_flight.h"

namespace bench::replay {

struct ReplayMoment {
    double log_time_s = 0.0;
    std::string label;          // "strongest climb: 3.1 m/s over 60 s"
};

// In time order; a moment the flight does not have (no glide, say) is left out.
std::vector<ReplayMoment> replay_moments(const LoggedFlight& flight);

struct TimeWindow {
    double start_s = 0.0;
    double end_s = 0.0;
};

// Ten minutes of the flight around the end of its strongest climb, so that
// the climb and the glide after it are in view; the whole flight if shorter.
TimeWindow detail_window(const LoggedFlight& flight);

// "14:07:31" for a log time.
std::string utc_text(double log_time_s);

}  // namespace bench::replay
