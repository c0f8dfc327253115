// Run under Wine: the Windows wall clock behind the modules' clocks reads the
// local time in milliseconds since 1970 (within a day of the universal time,
// the widest time zone offset), and moves on with the time.
#include <windows.h>

#include <cstdio>
#include <ctime>

#include "contract/wall_clock.h"

int main() {
    constexpr long long day_ms = 24LL * 3600 * 1000;
    const long long utc_ms = static_cast<long long>(std::time(nullptr)) * 1000;
    const long long before_ms = contract::system_wall_clock_ms(nullptr);
    Sleep(1100);
    const long long after_ms = contract::system_wall_clock_ms(nullptr);
    const long long step_ms = after_ms - before_ms;
    std::printf("local wall clock %lld ms, universal time %lld ms, 1100 ms sleep read as %lld ms\n", before_ms, utc_ms,
                step_ms);
    const bool near_utc = before_ms > utc_ms - day_ms && before_ms < utc_ms + day_ms;
    const bool moved_on = step_ms >= 1000 && step_ms < 5000;
    return near_utc && moved_on ? 0 : 1;
}
