// Writing the panel's trace columns.
#include "bench/panel/panel_trace_columns.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace bench::panel {
namespace {

// Powers of ten for the decimals the quick path writes.
constexpr std::array<double, 10> ten_to_the{1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
constexpr std::array<std::uint64_t, 10> ten_to_the_whole{1, 10, 100, 1'000, 10'000, 100'000, 1'000'000, 10'000'000,
                                                        100'000'000, 1'000'000'000};
// The quick path keeps to numbers whose scaled value is well inside 64 bits and the double's exact integers.
constexpr double quick_scaled_limit = 1e15;

// "%.Nf" of `value` written from its product with 10^N, rounded to the
// nearest whole number, when that rounding is the exact value's: the product
// is within a few units in its last place of the exact one, so only a
// fraction that close to one half could round the other way (that, and a
// value too large or not a number, is left to to_chars: returns false).
// The sign is the value's own, as printf writes "-0.00" for -0.001.
bool append_fixed_quickly(std::string& row, double value, int decimals) {
    const double scaled = std::fabs(value) * ten_to_the[static_cast<std::size_t>(decimals)];
    if (!(scaled < quick_scaled_limit)) return false;
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;   // exact: whole and scaled lie within a factor of two
    if (std::fabs(fraction - 0.5) <= scaled * 0x1p-50) return false;
    const std::uint64_t units = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
    const std::uint64_t per_unit = ten_to_the_whole[static_cast<std::size_t>(decimals)];

    char text[32];
    char* end = text;
    if (std::signbit(value)) *end++ = '-';
    end = std::to_chars(end, text + sizeof text, units / per_unit).ptr;
    if (decimals > 0) {
        *end++ = '.';
        std::uint64_t digits = units % per_unit;
        for (int place = decimals - 1; place >= 0; --place) {
            end[place] = static_cast<char>('0' + digits % 10);
            digits /= 10;
        }
        end += decimals;
    }
    row.append(text, end);
    return true;
}

}  // namespace

void append_csv_number(std::string& row, double value, const char* format) {
    char text[64];
    // "%.Nf", the trace's every format, goes through the quick path or
    // to_chars, which write what printf writes, many times faster; any other
    // format through printf.
    if (format[0] == '%' && format[1] == '.' && format[2] >= '0' && format[2] <= '9' && format[3] == 'f' &&
        format[4] == '\0') {
        const int decimals = format[2] - '0';
        if (append_fixed_quickly(row, value, decimals)) return;
        const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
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
