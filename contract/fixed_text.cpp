// The displays' numbers without the C library's formatter, which reads the
// decimal point from the process's locale; see fixed_text.h. std::to_chars is
// defined to write what printf writes in the "C" locale, and reads no locale.
#include "contract/fixed_text.h"

#include <charconv>
#include <system_error>

namespace contract {

FixedText fixed_text(double value, int width, int decimals) {
    if (decimals < 0) decimals = 0;
    if (decimals > fixed_text_most_decimals) decimals = fixed_text_most_decimals;
    char digits[fixed_text_capacity];
    const std::to_chars_result written =
        std::to_chars(digits, digits + sizeof digits - 1, value, std::chars_format::fixed, decimals);
    // The capacity holds the widest double, so writing cannot fail; were it to, the text is empty.
    const int length = written.ec == std::errc{} ? static_cast<int>(written.ptr - digits) : 0;
    const int capacity = static_cast<int>(fixed_text_capacity) - 1;
    int padding = width > length ? width - length : 0;
    if (padding > capacity - length) padding = capacity - length;

    FixedText text{};
    for (int i = 0; i < padding; ++i) text.chars[i] = ' ';
    for (int i = 0; i < length; ++i) text.chars[padding + i] = digits[i];
    text.length = padding + length;
    text.chars[text.length] = '\0';
    return text;
}

}  // namespace contract
