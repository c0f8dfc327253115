// What a pilot's hand can do on the panel without the mouse: every control
// he can reach, by a name the bindings use ("vario_plus"), each a press of
// the finger on that control's spot. A held press repeats where the gauge's
// area repeats, as the mouse's does.
#pragma once

#include <span>
#include <string_view>

#include "bench/panel/panel_controls.h"

namespace bench::inputs {

struct PilotAction {
    std::string_view name;    // as the bindings name it: "vario_plus"
    std::string_view label;   // as the key overlay shows it: "vario: MacCready / setting up"
    panel::ControlPoint point;
};

// Every action, the variometer's first, then the radio's and the altimeter's.
std::span<const PilotAction> pilot_actions();

// The action named `name`, or null.
const PilotAction* find_action(std::string_view name);

}  // namespace bench::inputs
