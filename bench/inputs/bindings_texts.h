// The bindings as the user reads them (`panel inputs --bindings`): every
// action of the pilot's, what it does, and the keys and the joystick and
// device inputs bound to it, as a list or as the README's Markdown table.
#pragma once

#include <string>

#include "bench/inputs/control_bindings.h"

namespace bench::inputs {

// "vario_plus: vario: plus (MacCready up)\n  keys: \"Up\"\n  inputs: \"hat 0 up\"\n"
// for every action, each input quoted as a settings file writes it ("-": none).
std::string bindings_text(const ControlBindings& bindings);

// The same as a Markdown table: action, what it does, keys, joystick and devices.
std::string bindings_table_markdown(const ControlBindings& bindings);

}  // namespace bench::inputs
