// Panel time is counted in whole milliseconds; people and files read seconds.
#pragma once

#include <cstdint>

#include "contract/units.h"

namespace bench {

constexpr double seconds_of_ms(std::int64_t ms) { return static_cast<double>(ms) / contract::ms_per_second; }

}  // namespace bench
