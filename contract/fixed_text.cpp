// The displays' numbers without the C library's formatter, which reads the
// decimal point from the process's locale; see fixed_text.h. The rounding is
// done on the double's exact binary value in integers, as printf does it,
// and takes no more code or tables than the displays need.
#include "contract/fixed_text.h"

#include <cmath>
#include <cstdint>

namespace contract {
namespace {

constexpr std::uint64_t powers_of_ten[fixed_text_most_decimals + 1] = {1, 10, 100, 1000};
constexpr int significand_bits = 53;
// A double's significand shifted this far still fits 64 bits.
constexpr int widest_shift_in_64_bits = 63 - significand_bits;
// The most decimal digits of a double's integer part (DBL_MAX has 309).
constexpr int most_integer_digits = 309;

// Appends the decimal digits of `value`, at least `at_least` of them (leading zeros).
void append_digits(std::uint64_t value, int at_least, char* out, int& length) {
    char reversed[20];
    int count = 0;
    do {
        reversed[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (count < at_least) reversed[count++] = '0';
    while (count > 0) out[length++] = reversed[--count];
}

// Appends the digits of significand * 2^shift, an integer of up to 309
// digits, by doubling a decimal number `shift` times.
void append_large_integer(std::uint64_t significand, int shift, char* out, int& length) {
    unsigned char digits[most_integer_digits];  // least significant first
    int count = 0;
    for (; significand != 0; significand /= 10) digits[count++] = static_cast<unsigned char>(significand % 10);
    for (int i = 0; i < shift; ++i) {
        int carry = 0;
        for (int d = 0; d < count; ++d) {
            const int doubled = digits[d] * 2 + carry;
            digits[d] = static_cast<unsigned char>(doubled % 10);
            carry = doubled / 10;
        }
        if (carry != 0) digits[count++] = static_cast<unsigned char>(carry);
    }
    while (count > 0) out[length++] = static_cast<char>('0' + digits[--count]);
}

// Writes |value| (finite) with `decimals` decimals.
void append_magnitude(double value, int decimals, char* out, int& length) {
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent);  // in [0.5, 1), or 0
    const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, significand_bits));
    const int shift = exponent - significand_bits;  // |value| = significand * 2^shift, exactly
    if (shift >= 0) {
        // A whole number: its digits, then zeros for the decimals.
        if (shift <= widest_shift_in_64_bits) {
            append_digits(significand << shift, 1, out, length);
        } else {
            append_large_integer(significand, shift, out, length);
        }
        if (decimals > 0) {
            out[length++] = '.';
            for (int i = 0; i < decimals; ++i) out[length++] = '0';
        }
        return;
    }
    // |value| * 10^decimals = scaled / 2^right; scaled < 2^53 * 1000 < 2^63.
    // Rounded to the nearest whole unit of the last decimal, a tie to the even one.
    const std::uint64_t scaled = significand * powers_of_ten[decimals];
    const int right = -shift;
    std::uint64_t units = 0;  // from 2^64 on, |value| < 2^-11: less than half of 0.001
    if (right < 64) {
        units = scaled >> right;
        const std::uint64_t rest = scaled & ((std::uint64_t{1} << right) - 1);
        const std::uint64_t half = std::uint64_t{1} << (right - 1);
        if (rest > half || (rest == half && (units & 1) != 0)) ++units;
    }
    append_digits(units, decimals + 1, out, length);
    if (decimals > 0) {
        // The point before the last `decimals` digits.
        for (int i = length; i > length - decimals; --i) out[i] = out[i - 1];
        out[length - decimals] = '.';
        ++length;
    }
}

}  // namespace

FixedText fixed_text(double value, int width, int decimals) {
    if (decimals < 0) decimals = 0;
    if (decimals > fixed_text_most_decimals) decimals = fixed_text_most_decimals;
    char body[fixed_text_capacity];
    int length = 0;
    if (std::signbit(value)) body[length++] = '-';
    if (std::isnan(value) || std::isinf(value)) {
        for (const char* word = std::isnan(value) ? "nan" : "inf"; *word != '\0'; ++word) body[length++] = *word;
    } else {
        append_magnitude(value, decimals, body, length);
    }

    const int capacity = static_cast<int>(fixed_text_capacity) - 1;
    int padding = width > length ? width - length : 0;
    if (padding > capacity - length) padding = capacity - length;
    FixedText text{};
    for (int i = 0; i < padding; ++i) text.chars[i] = ' ';
    for (int i = 0; i < length; ++i) text.chars[padding + i] = body[i];
    text.length = padding + length;
    text.chars[text.length] = '\0';
    return text;
}

}  // namespace contract
