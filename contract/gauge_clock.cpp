// The module's clocks, read from the operating system's wall clock
// (wall_clock.h) unless a host has installed a source of its own.
#include "contract/gauge_clock.h"

#include "contract/wall_clock.h"

namespace contract {
namespace {

struct ClockState {
    WallClockSource source;
    void* context;
    std::int64_t load_ms;
};

ClockState clock_state{system_wall_clock_ms, nullptr, system_wall_clock_ms(nullptr)};

// Floor division, so that readings before the epoch still count whole seconds
// down; defined for every reading, the most negative included.
std::int64_t whole_seconds(std::int64_t wall_ms) {
    const std::int64_t truncated = wall_ms / 1000;
    return wall_ms % 1000 < 0 ? truncated - 1 : truncated;
}

}  // namespace

std::int32_t ms_clock() {
    // Modulo 2^64, then modulo 2^32: the count wraps the same way from any
    // two readings, however far apart.
    const std::uint64_t since_load = static_cast<std::uint64_t>(clock_state.source(clock_state.context)) -
                                     static_cast<std::uint64_t>(clock_state.load_ms);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(since_load));
}

std::int32_t seconds_clock() {
    const std::int64_t seconds = whole_seconds(clock_state.source(clock_state.context));
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(seconds));
}

void set_clock_source(WallClockSource source, void* context) {
    clock_state.source = source != nullptr ? source : system_wall_clock_ms;
    clock_state.context = source != nullptr ? context : nullptr;
    clock_state.load_ms = clock_state.source(clock_state.context);
}

}  // namespace contract

extern "C" void gauge_set_clock_source(WallClockSource source, void* context) {
    contract::set_clock_source(source, context);
}
