// The bindings listed per action, as text and as a Markdown table.
#include "bench/inputs/bindings_texts.h"

#include <sstream>
#include <string_view>

namespace bench::inputs {
namespace {

// The inputs bound to `action` of one kind (keys or the others), joined
// with ", ", each as `write` puts it.
template <typename Write>
std::string inputs_of(const ControlBindings& bindings, const PilotAction& action, bool keys, Write write) {
    std::string list;
    for (const Binding& binding : bindings.all()) {
        if (binding.action != &action || is_key(binding.input) != keys) continue;
        list += (list.empty() ? "" : ", ") + write(input_text(binding.input));
    }
    return list.empty() ? "-" : list;
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// A table cell's text, its '|' escaped so that it stays one cell.
std::string markdown_cell(std::string_view text) {
    std::string cell;
    for (const char c : text) {
        if (c == '|') cell += '\\';
        cell += c;
    }
    return cell;
}

}  // namespace

std::string bindings_text(const ControlBindings& bindings) {
    std::ostringstream out;
    for (const PilotAction& action : pilot_actions()) {
        out << action.name << ": " << action.label << "\n  keys: " << inputs_of(bindings, action, true, quoted)
            << "\n  inputs: " << inputs_of(bindings, action, false, quoted) << "\n";
    }
    return out.str();
}

std::string bindings_table_markdown(const ControlBindings& bindings) {
    std::ostringstream out;
    out << "| action | what it does | keys | joystick and devices |\n"
           "|---|---|---|---|\n";
    for (const PilotAction& action : pilot_actions()) {
        out << "| `" << action.name << "` | " << markdown_cell(action.label) << " | "
            << inputs_of(bindings, action, true, markdown_cell) << " | " << inputs_of(bindings, action, false, markdown_cell)
            << " |\n";
    }
    return out.str();
}

}  // namespace bench::inputs
