// Writing the panel's trace columns.
#include "bench/flight/panel_trace_columns.h"

#include <cstdio>

namespace bench::flight {

std::string csv_number(double value, const char* format) {
    char text[64];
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

}  // namespace bench::flight
