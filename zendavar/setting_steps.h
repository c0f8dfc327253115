// The pilot settings table: what one press of the minus, plus or fast buttons
// does to the setting that the menu knob and the second function select.
#pragma once

#include <cstdint>

#include "zendavar/instrument.h"

namespace zendavar {

// One step in the direction of step_button (minus or plus; released does
// nothing) on the setting selected by menu_item, alt_function and, on the
// damping item, stf_active; the fast variant where fast_step is set. A step whose limit is
// already reached changes nothing.
void apply_step();

}  // namespace zendavar
