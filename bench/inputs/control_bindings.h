// Which key, button, hat, axis or input-device code works which of the
// pilot's actions. The defaults are here; a settings file's [keys] and
// [inputs] tables replace an action's defaults (bindings_file.h). An input
// is written as a user reads it in `panel inputs`:
//   keys:      "Up", "PageDown", "KP+", "A"                    (key_names.h)
//   joysticks: "button 3", "hat 0 up", "axis 1 +"               (any joystick)
//   devices:   "KEY_VOLUMEUP", "BTN_0", "REL_DIAL +", "REL_WHEEL -"
//              (Linux input devices, the kernel's code names)
// and any joystick or device input may end in " on NAME": only the device
// whose name holds NAME ("REL_X + on rotary@4").
#pragma once

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bench/inputs/key_names.h"
#include "bench/inputs/pilot_actions.h"

namespace bench::inputs {

enum class InputKind { key, joystick_button, joystick_hat, joystick_axis, device_key, device_relative };

// A hat's directions, as bits of its position (SDL's values).
inline constexpr int hat_up = 1, hat_right = 2, hat_down = 4, hat_left = 8;

struct InputSpec {
    InputKind kind = InputKind::key;
    int code = 0;          // key: its usage; button, hat, axis: its number; device: the event code
    int direction = 0;     // hat: one of hat_*; axis and relative: +1 or -1; else 0
    std::string device;    // part of the device's name it must have; empty: any device
    bool operator==(const InputSpec&) const = default;
};

// Reads an input as written above; throws std::invalid_argument saying
// what it takes.
InputSpec parse_input(std::string_view text);
// The input as written above (what parse_input reads back).
std::string input_text(const InputSpec& input);
// Whether the input is a key of the keyboard (a [keys] entry) or of a
// joystick or device (an [inputs] entry).
inline bool is_key(const InputSpec& input) { return input.kind == InputKind::key; }

struct Binding {
    InputSpec input;
    const PilotAction* action = nullptr;
};

// One input of a device as it came: a button, hat direction or axis side
// went down (value 1) or up (0), or a relative axis moved `value` steps
// (never 0) in `direction`.
struct InputEvent {
    InputKind kind = InputKind::key;
    int code = 0;
    int direction = 0;
    int value = 0;
};

class ControlBindings {
public:
    // The defaults.
    ControlBindings();
    explicit ControlBindings(std::vector<Binding> bindings) : bindings_(std::move(bindings)) {}

    std::span<const Binding> all() const { return bindings_; }
    // The action bound to the event from the device named `device`, or null.
    const PilotAction* action_for(const InputEvent& event, std::string_view device) const;
    // The action of a key, or null.
    const PilotAction* action_for_key(int usage) const;
    // Whether any binding is of a Linux input device (only then are they opened).
    bool uses_devices() const;

    // Replaces every binding of `action` whose input is a key (`keys`) or
    // not with `inputs`.
    void rebind(const PilotAction& action, bool keys, std::span<const InputSpec> inputs);

private:
    std::vector<Binding> bindings_;
};

// The same input bound to two actions, or a key the window keeps for itself:
// the message names them. Empty when the bindings are sound.
std::string binding_conflict(const ControlBindings& bindings);

}  // namespace bench::inputs
