// Numbers in the displays' texts, written as the C library's "%W.Pf" writes
// them in the "C" locale, whatever locale the host has set: a host that calls
// setlocale must not turn the radio's "118.00" into "118,00".
#pragma once

#include <cstddef>

namespace contract {

// The most decimals a display text uses, and room for the widest such text
// of any double: a sign, 309 digits before the point, the point, the decimals.
inline constexpr int fixed_text_most_decimals = 3;
inline constexpr std::size_t fixed_text_capacity = 1 + 309 + 1 + fixed_text_most_decimals + 1;

// A number's text, ended with a NUL, and its length without it.
struct FixedText {
    char chars[fixed_text_capacity];
    int length;
};

// `value` right-aligned in at least `width` places with `decimals` decimals
// (0 to fixed_text_most_decimals), rounded to the nearest (a tie to the even
// digit) from the double's exact value: byte for byte snprintf's "%*.*f" in
// the "C" locale, "nan" and "inf" included.
FixedText fixed_text(double value, int width, int decimals);

}  // namespace contract
