// Writing the panel's trace columns.
#include "bench/panel/panel_trace_columns.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace bench::panel {

std::string csv_number(double value, const char* format) {
    char text[64];
    // "%.Nf", the trace's every format, goes through to_chars, which writes
    // what printf writes, many times faster; any other format through printf.
    if (format[0] == '%' && format[1] == '.' && format[2] >= '0' && format[2] <= '9' && format[3] == 'f' &&
        format[4] == '\0') {
        const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, format[2] - '0');
        if (written.ec == std::errc()) return std::string(text, written.ptr);
    }
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string csv_quoted(std::string_view text) {
    std::string field = "\"";
    for (char c : text) {
        field += c;
        if (c == '"') field += '"';
    }
    return field + "\"";
}

void write_panel_header(std::ostream& out, const std::vector<ElementReading>& panel) {
    for (const ElementReading& reading : panel) {
        if (reading.is_text) {
            out << ',' << reading.name;
        } else {
            out << ',' << reading.name << "_value";
            if (reading.angle_deg) out << ',' << reading.name << "_deg";
        }
        out << ',' << reading.name << "_hidden";
    }
}

void write_panel_values(std::ostream& out, const std::vector<ElementReading>& panel) {
    for (const ElementReading& reading : panel) {
        if (reading.is_text) {
            out << ',' << csv_quoted(reading.text);
        } else {
            out << ',' << (reading.value ? csv_number(*reading.value) : std::string());
            if (reading.angle_deg) out << ',' << csv_number(*reading.angle_deg, "%.3f");
        }
        out << ',' << (reading.hidden ? 1 : 0);
    }
}

}  // namespace bench::panel
