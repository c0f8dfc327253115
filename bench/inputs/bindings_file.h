// The bindings a settings file gives: its [keys] table binds keys, its
// [inputs] table joystick and input-device controls, each entry an action
// and one input or a list of them ([] unbinds the action):
//   [keys]
//   vario_plus = ["Up", "KP8"]
//   [inputs]
//   radio_fraction_up = "REL_DIAL + on rotary@17"
// An action named in a table loses its defaults of that table's kind.
#pragma once

#include <filesystem>
#include <stdexcept>

#include <toml++/toml.h>

#include "bench/inputs/control_bindings.h"

namespace bench::inputs {

// Bad bindings: "FILE:LINE: what is wrong and what it takes".
struct BindingsError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The defaults with the file's [keys] and [inputs] over them. `file` names
// the file in messages. Throws BindingsError.
ControlBindings bindings_from_toml(const toml::table& settings, const std::filesystem::path& file);

}  // namespace bench::inputs
