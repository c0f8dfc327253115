// Reading the bindings of a settings file.
#include "bench/inputs/bindings_file.h"

#include <string>
#include <vector>

namespace bench::inputs {
namespace {

std::string where(const std::filesystem::path& file, const toml::source_region& source) {
    return file.string() + ":" + std::to_string(source.begin.line) + ": ";
}

std::string action_list() {
    std::string names;
    for (const PilotAction& action : pilot_actions()) names += (names.empty() ? "" : ", ") + std::string(action.name);
    return names;
}

// One entry's inputs, each of the table's kind.
std::vector<InputSpec> inputs_of(const toml::node& value, std::string_view table, const std::string& name,
                                 const std::filesystem::path& file) {
    std::vector<const toml::node*> items;
    if (const toml::array* list = value.as_array()) {
        for (const toml::node& item : *list) items.push_back(&item);
    } else {
        items.push_back(&value);
    }
    std::vector<InputSpec> inputs;
    const bool keys = table == "keys";
    for (const toml::node* item : items) {
        const std::string prefix = where(file, item->source()) + "[" + std::string(table) + "] " + name + ": ";
        const auto text = item->value<std::string>();
        if (!text) throw BindingsError(prefix + "takes a text or a list of texts, each " + (keys ? "a key" : "an input"));
        InputSpec input;
        try {
            input = parse_input(*text);
        } catch (const std::invalid_argument& error) {
            throw BindingsError(prefix + error.what());
        }
        if (is_key(input) != keys) {
            throw BindingsError(prefix + "'" + *text + "' is " + (keys ? "no key: joystick and device inputs go in [inputs]"
                                                                        : "a key: keys go in [keys]"));
        }
        inputs.push_back(input);
    }
    return inputs;
}

}  // namespace

ControlBindings bindings_from_toml(const toml::table& settings, const std::filesystem::path& file) {
    ControlBindings bindings;
    for (const std::string_view table_name : {std::string_view("keys"), std::string_view("inputs")}) {
        const toml::node* node = settings.get(table_name);
        if (node == nullptr) continue;
        const toml::table* table = node->as_table();
        if (table == nullptr) throw BindingsError(where(file, node->source()) + std::string(table_name) + " is a table: [" + std::string(table_name) + "]");
        for (const auto& [key, value] : *table) {
            const std::string name(key.str());
            const PilotAction* action = find_action(name);
            if (action == nullptr) {
                throw BindingsError(where(file, key.source()) + "[" + std::string(table_name) + "] " + name +
                                    ": no such control; the controls are " + action_list());
            }
            bindings.rebind(*action, table_name == "keys", inputs_of(value, table_name, name, file));
        }
        // A clash is told at the table that made it.
        if (const std::string conflict = binding_conflict(bindings); !conflict.empty()) {
            throw BindingsError(where(file, table->source()) + "[" + std::string(table_name) + "]: " + conflict);
        }
    }
    return bindings;
}

}  // namespace bench::inputs
