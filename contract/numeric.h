// How the instruments turn doubles into integers.
#pragma once

#include <cstdint>

namespace contract {

// The value the instruments take for a double that has no 32-bit integer part
// (not a number, infinite, or outside the int32 range): the x86 conversion's
// "integer indefinite", the value the instruments' conversions have always
// produced. Used by every truncation of a host variable, window sum or altitude.
inline constexpr std::int32_t int32_indefinite = INT32_MIN;

// Truncation toward zero to a signed 32-bit integer, defined for every double.
constexpr std::int32_t truncate_to_int32(double value) {
    if (!(value > -2147483649.0 && value < 2147483648.0)) {  // also catches NaN
        return int32_indefinite;
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace contract
