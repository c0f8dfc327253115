// JSON text the bench writes: the script's output lines and the browser
// panel's messages. A message is built as a nlohmann-json document (its
// members in the order they are added) and written here in the bench's own
// form, which nlohmann-json's dump() does not give: numbers in their shortest
// form that reads back to the same double (5, 1e+05, 0.1), values that are
// not finite as strings, module texts as Latin-1, and the script's spaced
// separators.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

#include "bench/core/gauge_view.h"

namespace bench {

using JsonDocument = nlohmann::ordered_json;

enum class JsonLayout {
    compact,   // {"a":1,"b":[1,2]}: the browser's messages
    spaced,    // {"a": 1, "b": [1, 2]}: the script's lines
};

// The document as one line of JSON text. Throws std::invalid_argument for a
// binary value, which JSON text cannot hold.
std::string json_text(const JsonDocument& document, JsonLayout layout);

// The shortest form that reads back to the same double; "nan", "inf" and
// "-inf" (as JSON strings) for values that are not finite.
std::string json_number(double value);

// A JSON string literal of a text in Latin-1 (a module's bytes): control
// characters and bytes above 0x7E escaped as \u00XX.
std::string json_string(std::string_view text);

// The `show` line: {"t": wall ms, "elements": [...]}.
std::string show_line(std::int64_t wall_ms, const GaugeView& view);

const char* kind_name(std::int32_t kind);

}  // namespace bench
