// The wall clock on Windows: the local time as the system keeps it (date, time
// of day and millisecond field), counted in milliseconds since 1 January 1970
// of that local calendar.
#include "contract/wall_clock.h"

#include <windows.h>

namespace contract {
namespace {

// FILETIME counts 100 ns intervals from 1 January 1601.
constexpr std::int64_t filetime_ticks_per_ms = 10'000;
constexpr std::int64_t ms_from_1601_to_1970 = 11'644'473'600'000;

}  // namespace

std::int64_t system_wall_clock_ms(void*) {
    SYSTEMTIME local{};
    GetLocalTime(&local);
    FILETIME as_count{};
    if (!SystemTimeToFileTime(&local, &as_count)) return 0;  // cannot happen for a time the system gave
    const std::int64_t ticks = (static_cast<std::int64_t>(as_count.dwHighDateTime) << 32) | as_count.dwLowDateTime;
    return ticks / filetime_ticks_per_ms - ms_from_1601_to_1970;
}

}  // namespace contract
