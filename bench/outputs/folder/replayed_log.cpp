// A log time as the replay's folder writes it.
#include "bench/outputs/folder/replayed_log.h"

#include <cmath>
#include <cstdio>

namespace bench::folder {

std::string utc_text(double log_time_s) {
    const long seconds = std::lround(std::floor(log_time_s));
    char text[16];
    std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", seconds / 3600 % 24, seconds / 60 % 60, seconds % 60);
    return text;
}

}  // namespace bench::folder
