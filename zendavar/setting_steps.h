// The pilot settings table: what one press of the minus, plus or fast buttons
// does to the setting that the menu knob and the second function select.
#pragma once

#include <cstdint>

namespace zendavar {

// Rocker and fast-button directions, as step_button holds them.
inline constexpr std::int32_t step_minus = 1;
inline constexpr std::int32_t step_released = 2;
inline constexpr std::int32_t step_plus = 3;

// One step in the direction of step_button (minus or plus; released does
// nothing) on the setting selected by menu_item, alt_function and, on item 8,
// stf_active; the fast variant where fast_step is set. A step whose limit is
// already reached changes nothing.
void apply_step();

}  // namespace zendavar
