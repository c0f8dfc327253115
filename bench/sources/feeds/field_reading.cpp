// Strict number fields; see field_reading.h.
#include "bench/sources/feeds/field_reading.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace bench::feeds {
namespace {

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The place comes first, then the field's name, as in "field 2 (vertical speed)", so a fault
// points both into the datagram and at its meaning.
std::string label(const NumberField& field, std::string_view where) {
    return std::string(where) + " (" + std::string(field.name) + ")";
}

std::string number_text(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

// Checks run in a fixed order: syntax, overflow, finiteness, then the field's bounds. The first
// failure decides the fault kind, and a value is returned only when all have passed. Both bounds
// are inclusive.
std::variant<double, DatagramFault> read_number(std::string_view text, const NumberField& field, std::string_view where) {
    std::string_view number = trimmed(text);
    // One sign at most: from_chars takes a minus, the plus is taken here.
    if (number.size() > 1 && number.front() == '+' && number[1] != '-' && number[1] != '+') number.remove_prefix(1);
    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // from_chars stops quietly at the first character it cannot use, so the end pointer must be
    // compared too: "12abc" would otherwise read as 12.
    if (number.empty() || error == std::errc::invalid_argument || end != number.data() + number.size()) {
        return DatagramFault{FaultKind::not_a_number, label(field, where) + ": " + quoted_excerpt(text) + " is not a number"};
    }
    if (error == std::errc::result_out_of_range) {
        return DatagramFault{FaultKind::out_of_range, label(field, where) + ": " + quoted_excerpt(text) + " is beyond any number"};
    }
    // from_chars accepts "inf" and "nan" as numbers. This must come before the range check,
    // because every comparison with a NaN is false and it would pass as within bounds.
    if (!std::isfinite(value)) {
        return DatagramFault{FaultKind::not_finite, label(field, where) + ": " + quoted_excerpt(text)};
    }
    if (value < field.min || value > field.max) {
        const std::string unit = field.unit.empty() ? std::string() : " " + std::string(field.unit);
        return DatagramFault{FaultKind::out_of_range, label(field, where) + ": " + number_text(value) + unit + " is outside " +
                                                          number_text(field.min) + " to " + number_text(field.max)};
    }
    return value;
}

std::string quoted_excerpt(std::string_view text, std::size_t max_chars) {
    std::string quoted = "'";
    std::size_t shown = 0;
    for (char c : text) {
        // Tested before a character is added, so the dots appear only when text is really left
        // over: with a limit of 24, 24 characters are quoted whole and a 25th becomes "...".
        if (shown == max_chars) {
            quoted += "...";
            break;
        }
        // Through unsigned char, a byte such as 0xE9 prints as \xE9; a negative char would be
        // widened to an int with leading FF digits. The apostrophe is escaped as well, so it
        // cannot look like the closing quote.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && c != '\'') {
            quoted += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            quoted += escaped;
        }
        ++shown;
    }
    return quoted + "'";
}

}  // namespace bench::feeds
