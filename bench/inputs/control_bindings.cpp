// The bindings: reading an input's text, the defaults, and finding the
// action of an event.
#include "bench/inputs/control_bindings.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "bench/inputs/device_code_names.h"

namespace bench::inputs {
namespace {

struct DefaultBinding {
    std::string_view action;
    std::string_view input;
};

// Keys near each other for each instrument: the arrows and page keys for the
// variometer's knob and rocker, the bracket row for the radio's tuning, - and
// = for the altimeter. A joystick's first hat works the rocker and the knob,
// its first button is enter. No Linux input device is bound unless the
// settings say so: a mouse's wheel is one too.
constexpr std::array default_bindings{
    DefaultBinding{"vario_power_on", "O"},
    DefaultBinding{"vario_power_off", "X"},
    DefaultBinding{"vario_mode_vario", "1"},
    DefaultBinding{"vario_mode_auto", "2"},
    DefaultBinding{"vario_mode_speed_to_fly", "3"},
    DefaultBinding{"vario_knob_back", "Left"},
    DefaultBinding{"vario_knob_forward", "Right"},
    DefaultBinding{"vario_minus", "Down"},
    DefaultBinding{"vario_plus", "Up"},
    DefaultBinding{"vario_fast_minus", "PageDown"},
    DefaultBinding{"vario_fast_plus", "PageUp"},
    DefaultBinding{"vario_enter", "Enter"},
    DefaultBinding{"vario_enter", "KPEnter"},
    DefaultBinding{"radio_mhz_down", ","},
    DefaultBinding{"radio_mhz_up", "."},
    DefaultBinding{"radio_fraction_down", "["},
    DefaultBinding{"radio_fraction_up", "]"},
    DefaultBinding{"radio_volume_down", "9"},
    DefaultBinding{"radio_volume_up", "0"},
    DefaultBinding{"radio_channel_down", "K"},
    DefaultBinding{"radio_channel_up", "L"},
    DefaultBinding{"altimeter_setting_down", "-"},
    DefaultBinding{"altimeter_setting_down", "KP-"},
    DefaultBinding{"altimeter_setting_up", "="},
    DefaultBinding{"altimeter_setting_up", "KP+"},
    DefaultBinding{"vario_plus", "hat 0 up"},
    DefaultBinding{"vario_minus", "hat 0 down"},
    DefaultBinding{"vario_knob_back", "hat 0 left"},
    DefaultBinding{"vario_knob_forward", "hat 0 right"},
    DefaultBinding{"vario_enter", "button 0"},
};

constexpr std::array<std::pair<std::string_view, int>, 4> hat_directions{
    {{"up", hat_up}, {"right", hat_right}, {"down", hat_down}, {"left", hat_left}}};

constexpr std::string_view device_separator = " on ";
constexpr int largest_joystick_input = 255;

const char* what_an_input_takes =
    "a key (Up, PageDown, KP+, A, ...), a joystick's \"button N\", \"hat N up|down|left|right\" or \"axis N +|-\", "
    "or a Linux input code (KEY_..., BTN_..., \"REL_... +|-\"), each but a key optionally ending in \" on DEVICE\"";

std::vector<std::string_view> words_of(std::string_view text) {
    std::vector<std::string_view> words;
    while (!text.empty()) {
        const std::size_t start = text.find_first_not_of(' ');
        if (start == std::string_view::npos) break;
        text.remove_prefix(start);
        const std::size_t end = std::min(text.find(' '), text.size());
        words.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return words;
}

std::optional<int> number_of(std::string_view word) {
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || value < 0 || value > largest_joystick_input) return std::nullopt;
    return value;
}

std::optional<int> sign_of(std::string_view word) {
    if (word == "+") return 1;
    if (word == "-") return -1;
    return std::nullopt;
}

[[noreturn]] void refuse(std::string_view text) {
    throw std::invalid_argument("'" + std::string(text) + "' is no input: it takes " + what_an_input_takes);
}

// The input without its device.
InputSpec parse_device_free(std::string_view whole, std::string_view text) {
    const std::vector<std::string_view> words = words_of(text);
    if (words.empty()) refuse(whole);
    const std::string_view first = words[0];
    if (first == "button" && words.size() == 2) {
        if (const auto number = number_of(words[1])) return {InputKind::joystick_button, *number, 0, {}};
    } else if (first == "hat" && words.size() == 3) {
        const auto number = number_of(words[1]);
        const auto direction = std::find_if(hat_directions.begin(), hat_directions.end(),
                                            [&](const auto& named) { return named.first == words[2]; });
        if (number && direction != hat_directions.end()) return {InputKind::joystick_hat, *number, direction->second, {}};
    } else if (first == "axis" && words.size() == 3) {
        const auto number = number_of(words[1]);
        const auto sign = sign_of(words[2]);
        if (number && sign) return {InputKind::joystick_axis, *number, *sign, {}};
    } else if (const auto code = device_code_named(first)) {
        if (code->relative && words.size() == 2) {
            if (const auto sign = sign_of(words[1])) return {InputKind::device_relative, code->code, *sign, {}};
        } else if (!code->relative && words.size() == 1) {
            return {InputKind::device_key, code->code, 0, {}};
        }
    }
    refuse(whole);
}

}  // namespace

InputSpec parse_input(std::string_view text) {
    if (const KeyName* key = find_key(text)) return {InputKind::key, key->usage, 0, {}};
    // The first " on ": a device's name may hold one, an input never does.
    const std::size_t on = text.find(device_separator);
    if (on == std::string_view::npos) return parse_device_free(text, text);
    InputSpec input = parse_device_free(text, text.substr(0, on));
    input.device = std::string(text.substr(on + device_separator.size()));
    if (input.device.find_first_not_of(' ') == std::string::npos) refuse(text);
    return input;
}

std::string input_text(const InputSpec& input) {
    const auto signed_word = [](int direction) { return direction > 0 ? std::string(" +") : std::string(" -"); };
    std::string text;
    switch (input.kind) {
        case InputKind::key: {
            const KeyName* key = key_of_usage(input.code);
            return key != nullptr ? std::string(key->name) : "key " + std::to_string(input.code);
        }
        case InputKind::joystick_button: text = "button " + std::to_string(input.code); break;
        case InputKind::joystick_hat: {
            text = "hat " + std::to_string(input.code);
            for (const auto& [name, bit] : hat_directions) {
                if (bit == input.direction) text += " " + std::string(name);
            }
            break;
        }
        case InputKind::joystick_axis: text = "axis " + std::to_string(input.code) + signed_word(input.direction); break;
        case InputKind::device_key: text = device_code_name({false, input.code}); break;
        case InputKind::device_relative: text = device_code_name({true, input.code}) + signed_word(input.direction); break;
    }
    if (!input.device.empty()) text += std::string(device_separator) + input.device;
    return text;
}

ControlBindings::ControlBindings() {
    for (const DefaultBinding& binding : default_bindings) bindings_.push_back({parse_input(binding.input), find_action(binding.action)});
}

const PilotAction* ControlBindings::action_for(const InputEvent& event, std::string_view device) const {
    for (const Binding& binding : bindings_) {
        const InputSpec& input = binding.input;
        if (input.kind == event.kind && input.code == event.code && input.direction == event.direction &&
            (input.device.empty() || device.find(input.device) != std::string_view::npos)) {
            return binding.action;
        }
    }
    return nullptr;
}

const PilotAction* ControlBindings::action_for_key(int usage) const {
    return action_for({InputKind::key, usage, 0, 1}, {});
}

bool ControlBindings::uses_devices() const {
    return std::any_of(bindings_.begin(), bindings_.end(), [](const Binding& binding) {
        return binding.input.kind == InputKind::device_key || binding.input.kind == InputKind::device_relative;
    });
}

void ControlBindings::rebind(const PilotAction& action, bool keys, std::span<const InputSpec> inputs) {
    std::erase_if(bindings_, [&](const Binding& binding) { return binding.action == &action && is_key(binding.input) == keys; });
    for (const InputSpec& input : inputs) bindings_.push_back({input, &action});
}

std::string binding_conflict(const ControlBindings& bindings) {
    const std::span<const Binding> all = bindings.all();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (is_key(all[i].input)) {
            const KeyName* key = key_of_usage(all[i].input.code);
            if (key != nullptr && reserved_key(*key)) {
                return "the key " + std::string(key->name) + " (bound to " + std::string(all[i].action->name) +
                       ") is the panel's own: P pause, M mute, D the sound's demo, Q quit, F1 and ? the key list, F11 full screen";
            }
        }
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            if (all[i].input == all[j].input && all[i].action != all[j].action) {
                return "'" + input_text(all[i].input) + "' is bound to both " + std::string(all[i].action->name) + " and " +
                       std::string(all[j].action->name);
            }
        }
    }
    return {};
}

}  // namespace bench::inputs
