// Where the aircraft is over the earth and where it goes, as a GPS tells it:
// what a glide computer's map, task and wind need. A source that knows it
// (a simulator's position, a log's fixes, the built-in flight's track) fills
// it in; a source without it (Condor's UDP output) leaves it out.
#pragma once

#include <cstdint>
#include <optional>

namespace bench {

// The sphere that positions on a small flat map are turned into degrees on.
inline constexpr double mean_earth_radius_m = 6371000.0;

struct AircraftPosition {
    double latitude_deg = 0.0;      // WGS 84, north positive
    double longitude_deg = 0.0;     // east positive
    double track_deg = 0.0;         // over the ground, true, clockwise from north, 0 to 360
    // The fix's UTC time, ms since 1970; none: the panel's clock stands for it
    // (a log's replay and the built-in flight run the panel's clock on their own time).
    std::optional<std::int64_t> fix_utc_ms;
};

}  // namespace bench
