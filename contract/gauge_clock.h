// The two clocks every gauge reads: ms_clock, milliseconds since the module was
// loaded, and seconds_clock, calendar time in whole seconds. Both are signed
// 32-bit counts that wrap; take intervals with clock_interval, never by plain
// subtraction.
#pragma once

#include <cstdint>

#include "contract/module_linkage.h"

namespace contract {

std::int32_t ms_clock();
std::int32_t seconds_clock();

// Later reading minus earlier reading, modulo 2^32: the interval stays right
// across a wrap of the counter (ms_clock after 24.8 days, seconds_clock in 2038).
constexpr std::int32_t clock_interval(std::int32_t later, std::int32_t earlier) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(later) - static_cast<std::uint32_t>(earlier));
}

// The seam behind both clocks. Tests and hosts install a source of wall-clock
// milliseconds; ms_clock then counts from the moment of installation.
void set_clock_source(WallClockSource source, void* context);

}  // namespace contract
