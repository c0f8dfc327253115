// The bench's own unit conversions, each written once: the panel clock's
// milliseconds read as seconds, and distances in metres shown in kilometres.
// Each keeps the division it always was, so traces and summaries stay the
// same to the bit.
#pragma once

#include <cstdint>

#include "contract/units.h"

namespace bench {

inline constexpr double metres_per_km = 1000.0;

// Milliseconds of the panel clock (or a span of them) in seconds.
constexpr double seconds_of_ms(std::int64_t ms) { return static_cast<double>(ms) / contract::ms_per_second; }

constexpr double km_of_metres(double metres) { return metres / metres_per_km; }

}  // namespace bench
