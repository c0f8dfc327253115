// The simulator events through which the radio tunes the simulator's com
// radio, and the frequency it is set to when the gauge is installed.
#pragma once

#include <cstdint>

namespace radiqon {

inline constexpr std::uint32_t event_com_mhz_down = 0x10064;
inline constexpr std::uint32_t event_com_mhz_up = 0x10065;
inline constexpr std::uint32_t event_com_fraction_down = 0x10066;
inline constexpr std::uint32_t event_com_fraction_up = 0x10067;
inline constexpr std::uint32_t event_com_frequency_set = 0x100ab;  // parameter: four BCD digits

// The stepping events carry no parameter.
inline constexpr std::uint32_t step_parameter = 0;

// 118.00 MHz, the bottom of the airband, as the simulator's four BCD digits.
inline constexpr std::uint32_t initial_frequency_bcd = 0x1800;

}  // namespace radiqon
