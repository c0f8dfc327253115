// JSON text for the script's output lines.
#pragma once

#include <string>
#include <string_view>

#include "bench/core/gauge_view.h"

namespace bench {

// The shortest form that reads back to the same double; "nan", "inf" and
// "-inf" (as JSON strings) for values that are not finite.
std::string json_number(double value);

// A JSON string literal; control characters and bytes above 0x7F escaped.
std::string json_string(std::string_view text);

// The `show` line: {"t": wall ms, "elements": [...]}.
std::string show_line(std::int64_t wall_ms, const GaugeView& view);

const char* kind_name(std::int32_t kind);

}  // namespace bench
