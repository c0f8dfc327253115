// Writing the panel's trace columns.
#include "bench/panel/panel_trace_columns.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace bench::panel {

void append_csv_number(std::string& row, double value, const char* format) {
    char text[64];
    // "%.Nf", the trace's every format, goes through to_chars, which writes
    // what printf writes, many times faster; any other format through printf.
    if (format[0] == '%' && format[1] == '.' && format[2] >= '0' && format[2] <= '9' && format[3] == 'f' &&
        format[4] == '\0') {
        const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, format[2] - '0');
        if (written.ec == std::errc()) {
            row.append(text, written.ptr);
            return;
        }
    }
    std::snprintf(text, sizeof text, format, value);
    row += text;
}

std::string csv_number(double value, const char* format) {
    std::string field;
    append_csv_number(field, value, format);
    return field;
}

void append_csv_quoted(std::string& row, std::string_view text) {
    row += '"';
    for (char c : text) {
        row += c;
        if (c == '"') row += '"';
    }
    row += '"';
}

std::string csv_quoted(std::string_view text) {
    std::string field;
    append_csv_quoted(field, text);
    return field;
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

void append_panel_values(std::string& row, const std::vector<ElementReading>& panel) {
    for (const ElementReading& reading : panel) {
        row += ',';
        if (reading.is_text) {
            append_csv_quoted(row, reading.text);
        } else {
            if (reading.value) append_csv_number(row, *reading.value);
            if (reading.angle_deg) {
                row += ',';
                append_csv_number(row, *reading.angle_deg, "%.3f");
            }
        }
        row += reading.hidden ? ",1" : ",0";
    }
}

void write_panel_values(std::ostream& out, const std::vector<ElementReading>& panel) {
    std::string values;
    append_panel_values(values, panel);
    out << values;
}

}  // namespace bench::panel
