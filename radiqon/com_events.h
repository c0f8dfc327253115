// What the radio sends with the simulator's com events (contract::event): the
// stepping events' parameter and the frequency set when the gauge is installed.
#pragma once

#include <cstdint>

#include "contract/com_frequency.h"
#include "contract/host_tokens.h"

namespace radiqon {

// The stepping events carry no parameter.
inline constexpr std::uint32_t step_parameter = 0;

// The frequency set at install: the airband's bottom, 118.00 MHz, where the
// tuning knob's detents start.
inline constexpr std::uint32_t initial_frequency_bcd = contract::com_band_bottom_bcd;

}  // namespace radiqon
