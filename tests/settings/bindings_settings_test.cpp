// The pilot's keys and inputs from the settings file: [keys] and [inputs]
// over the defaults, a binding the panel cannot take refused at its line.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "bench/commands/live_command_options.h"
#include "bench/inputs/key_names.h"
#include "bench/settings/settings_file.h"

namespace bench::settings {
namespace {

// Applies a settings text to the options of the live command and looks at the key bindings that
// result, or at the error thrown. bindings_read_from returns a reference into the schema it is
// given, so the schema must outlive it; each case makes a new one so that no binding carries over.
// No command line is parsed here, so whatever the text does not set stays at its default.
const inputs::ControlBindings& bindings_read_from(const std::string& text, LiveSettingsSchema& schema) {
    const SettingsFile file = parse_settings_text(text, "panel.toml");
    apply_settings(&file, schema.options.sections);
    return schema.options.run.outputs.shared().bindings;
}

TEST(BindingsSettings, TheFilesKeysWorkTheActionsTheyName) {
    const auto schema = live_settings_schema();
    const inputs::ControlBindings& bindings = bindings_read_from("[keys]\nvario_plus = [\"Up\", \"KP8\"]\n", *schema);
    for (const char* key : {"Up", "KP8"}) {
        // Bindings are looked up by the key's usage, not its name. A key bound to nothing gives
        // null, hence the ASSERT before the name is read.
        const inputs::PilotAction* action = bindings.action_for_key(inputs::find_key(key)->usage);
        ASSERT_NE(action, nullptr) << key;
        EXPECT_EQ(action->name, "vario_plus") << key;
    }
}

TEST(BindingsSettings, ABindingThePanelCannotTakeIsRefusedAtItsLine) {
    const struct Case {
        const char* file;
        const char* said;
    } cases[] = {
        {"[keys]\nvario_plus = \"NoSuchKey\"\n", "panel.toml:2: [keys] vario_plus: 'NoSuchKey' is no input"},
        {"[inputs]\n\nno_such_action = \"button 1\"\n", "panel.toml:3:"},
    };
    for (const Case& c : cases) {
        const auto schema = live_settings_schema();
        try {
            bindings_read_from(c.file, *schema);
            ADD_FAILURE() << c.file << ": taken";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.said), std::string::npos) << error.what();
        }
    }
}

TEST(BindingsSettings, AFaultIsSaidOnceWithBothSectionsInTheFile) {
    const auto schema = live_settings_schema();
    try {
        // The fault is in [keys] while [inputs] is good, so a message repeated for the second
        // section would show.
        bindings_read_from("[inputs]\nvario_minus = \"button 2\"\n[keys]\nvario_plus = \"NoSuchKey\"\n", *schema);
        ADD_FAILURE() << "taken";
    } catch (const std::runtime_error& error) {
        const std::string said = error.what(), fault = "'NoSuchKey' is no input";
        const std::size_t first = said.find(fault);
        ASSERT_NE(first, std::string::npos) << said;
        // Searching on from one character past the first match finds a second one, if there is
        // any.
        EXPECT_EQ(said.find(fault, first + 1), std::string::npos) << "said twice: " << said;
    }
}

}  // namespace
}  // namespace bench::settings
