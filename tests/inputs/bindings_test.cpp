// The bindings: inputs read as written and written back, the defaults, and
// a settings file's [keys] and [inputs] over them, its faults named with
// their line.
#include "bench/inputs/bindings_file.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace bench::inputs;

// The name is given twice: to the parser as the source of the text, and to the bindings reader for
// its messages.
ControlBindings from_text(std::string_view text) { return bindings_from_toml(toml::parse(text, std::string_view("panel.toml")), "panel.toml"); }

// Gives the message of a refused file, or "accepted" when it was taken, so that a fault that goes
// unnoticed shows up as a failed text match. An exception that is not a BindingsError passes
// through and fails the test.
std::string refusal(std::string_view text) {
    try {
        from_text(text);
    } catch (const BindingsError& error) {
        return error.what();
    }
    return "accepted";
}

TEST(InputText, EveryKindReadsBackAsWritten) {
    // An InputSpec here holds the kind, the code, a direction and the device's name. The direction
    // is +1 or -1 for axes and relative inputs, a hat position for hats, and 0 for keys and
    // buttons. The last row shows that the device's name starts after the first " on ": "Knob Box
    // on USB" keeps its own.
    const struct {
        std::string_view text;
        InputSpec read;
    } cases[] = {
        {"Up", {InputKind::key, 82, 0, {}}},
        {"KP+", {InputKind::key, 87, 0, {}}},
        {"button 3", {InputKind::joystick_button, 3, 0, {}}},
        {"hat 0 left", {InputKind::joystick_hat, 0, hat_left, {}}},
        {"axis 1 -", {InputKind::joystick_axis, 1, -1, {}}},
        {"KEY_VOLUMEUP", {InputKind::device_key, 115, 0, {}}},
        {"BTN_0", {InputKind::device_key, 0x100, 0, {}}},
        {"REL_DIAL +", {InputKind::device_relative, 7, 1, {}}},
        {"REL_WHEEL - on rotary@17", {InputKind::device_relative, 8, -1, "rotary@17"}},
        {"button 0 on Knob Box on USB", {InputKind::joystick_button, 0, 0, "Knob Box on USB"}},
    };
    for (const auto& c : cases) {
        const InputSpec input = parse_input(c.text);
        EXPECT_EQ(input, c.read) << c.text;
        // Writing must give back the very spelling that was read, so parser and writer have to be
        // changed together.
        EXPECT_EQ(input_text(input), c.text);
    }
    EXPECT_EQ(parse_input("a"), parse_input("A")) << "a key's letter in either case";
}

TEST(InputText, WhatIsNoInputIsRefusedSayingWhatItTakes) {
    // Besides unknown names, these cover a missing direction ("axis 1", "REL_DIAL"), a direction
    // on a key that has none, a button number out of range and an " on " with no device after it.
    for (std::string_view text : {"", "Upp", "button", "button x", "button 300", "hat 0 sideways", "axis 1", "REL_DIAL",
                                  "KEY_VOLUMEUP +", "REL_NOTHING +", "button 1 on ", "EV_KEY"}) {
        try {
            parse_input(text);
            ADD_FAILURE() << "'" << text << "' was taken";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find("it takes a key"), std::string::npos) << error.what();
        }
    }
}

TEST(Bindings, TheDefaultsReachEveryControlByKeyAndClashNowhere) {
    const ControlBindings bindings;
    EXPECT_EQ(binding_conflict(bindings), "");
    for (const PilotAction& action : pilot_actions()) {
        // Actions are compared by address, so a binding must point at the entry in pilot_actions()
        // itself; a copy with the same name would not match.
        const bool has_key = std::any_of(bindings.all().begin(), bindings.all().end(),
                                         [&](const Binding& binding) { return binding.action == &action && is_key(binding.input); });
        EXPECT_TRUE(has_key) << action.name;
    }
    EXPECT_FALSE(bindings.uses_devices()) << "a mouse's wheel is an input device too: none is bound unasked";
    EXPECT_EQ(bindings.action_for({InputKind::joystick_hat, 0, hat_up, 1}, "any pad"), find_action("vario_plus"));
}

TEST(BindingsFile, AnEntryReplacesThatActionsDefaultsOfItsKindOnly) {
    // Replacement goes by action and by section: vario_plus loses its default key Up but keeps its
    // hat, as [inputs] does not mention it. An empty list still counts as an entry, so vario_minus
    // is left without a key.
    const ControlBindings bindings = from_text(R"(
[keys]
vario_plus = ["W", "KP8"]
vario_minus = []
[inputs]
radio_fraction_up = "REL_DIAL + on rotary"
radio_fraction_down = "REL_DIAL - on rotary"
)");
    const int up_arrow = parse_input("Up").code;
    EXPECT_EQ(bindings.action_for_key(parse_input("W").code), find_action("vario_plus"));
    EXPECT_EQ(bindings.action_for_key(parse_input("KP8").code), find_action("vario_plus"));
    EXPECT_EQ(bindings.action_for_key(up_arrow), nullptr) << "the default key gave way";
    EXPECT_EQ(bindings.action_for_key(parse_input("Down").code), nullptr) << "[] unbinds";
    EXPECT_EQ(bindings.action_for({InputKind::joystick_hat, 0, hat_up, 1}, "pad"), find_action("vario_plus"))
        << "the [keys] entry left the joystick's hat alone";
    // A binding "on rotary" matches the device "rotary@17": the name may be given without the part
    // from the @ on.
    EXPECT_EQ(bindings.action_for({InputKind::device_relative, 7, 1, 1}, "rotary@17"), find_action("radio_fraction_up"));
    EXPECT_EQ(bindings.action_for({InputKind::device_relative, 7, 1, 1}, "Logitech mouse"), nullptr) << "another device";
    EXPECT_TRUE(bindings.uses_devices());
}

TEST(BindingsFile, AFaultIsNamedWithItsFileAndLine) {
    const struct {
        std::string_view file;
        std::string_view said;
    } cases[] = {
        {"[keys]\n\nvario_plsu = \"W\"\n", "panel.toml:3: [keys] vario_plsu: no such control; the controls are vario_power_on,"},
        {"[keys]\nvario_plus = [\"W\",\n  \"Upp\"]\n", "panel.toml:3: [keys] vario_plus: 'Upp' is no input"},
        {"[keys]\nvario_plus = 3\n", "panel.toml:2: [keys] vario_plus: takes a text or a list of texts"},
        {"[keys]\nvario_plus = \"button 2\"\n", "panel.toml:2: [keys] vario_plus: 'button 2' is no key: joystick and device inputs go in [inputs]"},
        {"[inputs]\nvario_plus = \"W\"\n", "panel.toml:2: [inputs] vario_plus: 'W' is a key: keys go in [keys]"},
        {"[keys]\nvario_plus = \"P\"\n", "the key P (bound to vario_plus) is the panel's own"},
        {"[keys]\nvario_plus = \"Down\"\n", "'Down' is bound to both vario_minus and vario_plus"},
        {"keys = 3\n", "panel.toml:1: keys is a table: [keys]"},
    };
    // The expected text need only occur within the message, so a row without "panel.toml:" checks
    // the wording and not the line.
    for (const auto& c : cases) EXPECT_NE(refusal(c.file).find(c.said), std::string::npos) << refusal(c.file);
}

}  // namespace
