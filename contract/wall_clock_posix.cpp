// The wall clock on POSIX systems: the real-time clock's seconds and milliseconds.
#include "contract/wall_clock.h"

#include <ctime>

namespace contract {

std::int64_t system_wall_clock_ms(void*) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace contract
