// What the radio sends with the simulator's com events (contract::event): the
// stepping events' parameter and the frequency set when the gauge is installed.
#pragma once

#include <cstdint>

#include "contract/host_tokens.h"

namespace radiqon {

// The stepping events carry no parameter.
inline constexpr std::uint32_t step_parameter = 0;

// 118.00 MHz, the bottom of the airband, as the simulator's four BCD digits.
inline constexpr std::uint32_t initial_frequency_bcd = 0x1800;

}  // namespace radiqon
