// The displays' number texts against the C library's "%*.*f" in the "C"
// locale, which this test's process keeps: two routes that must agree byte
// for byte, on the values where rounding is hardest (ties, values just off a
// tie, signed zeros, the extremes, NaN and the infinities) and over a sweep
// of the ranges the displays show.
#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "contract/fixed_text.h"

namespace {

std::string printf_text(double value, int width, int decimals) {
    std::array<char, contract::fixed_text_capacity + 64> text{};
    std::snprintf(text.data(), text.size(), "%*.*f", width, decimals, value);
    return text.data();
}

// The first disagreement over widths 0 to 9 and every number of decimals, or "".
std::string disagreement(double value) {
    for (int decimals = 0; decimals <= contract::fixed_text_most_decimals; ++decimals) {
        for (int width = 0; width <= 9; ++width) {
            const contract::FixedText ours = contract::fixed_text(value, width, decimals);
            const std::string expected = printf_text(value, width, decimals);
            if (ours.chars != expected || ours.length != static_cast<int>(expected.size())) {
                return "%" + std::to_string(width) + "." + std::to_string(decimals) + "f: \"" + ours.chars +
                       "\" (length " + std::to_string(ours.length) + "), printf \"" + expected + "\"";
            }
        }
    }
    return "";
}

TEST(FixedText, WritesWhatPrintfWritesInTheCLocale) {
    ASSERT_STREQ(std::localeconv()->decimal_point, ".");
    constexpr double infinity = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    const double values[] = {
        0.0, -0.0, 0.5, 1.5, 2.5, -2.5, 0.25, 0.125, 0.375, -0.125,  // ties: to the even digit
        0.05, 0.15, 0.35, 1.005, 118.005, 99.95, 99.96, 9.96, -0.04, -0.4,  // just off a tie
        118.0, 136.97, 266.65, 10485866.65, 45.5, 1013.25, -9999.0, 99999.0, 1e15, 123456789012.345,
        std::nextafter(0.25, 1.0), std::nextafter(0.25, 0.0), 5e-324, -5e-324, 0.00049999999999999999, 0.0005,
        4503599627370495.5, 9007199254740992.0, 1e17, 9223372036854775808.0, 1e19, 1e20, 1e23, 1e300, -1e300,
        std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
        infinity, -infinity, nan, -nan};
    for (const double value : values) EXPECT_EQ(disagreement(value), "") << "value " << value;
}

TEST(FixedText, AgreesWithPrintfOverTheDisplaysRanges) {
    std::mt19937_64 random(20261217);
    std::uniform_real_distribution<double> figure(-100000.0, 100000.0);
    std::uniform_int_distribution<int> eighths(-80000, 80000);
    for (int i = 0; i < 20000; ++i) {
        const double value = figure(random);
        ASSERT_EQ(disagreement(value), "") << "value " << value;
        const double on_an_eighth = eighths(random) / 8.0;  // many exact ties
        ASSERT_EQ(disagreement(on_an_eighth), "") << "value " << on_an_eighth;
        const float single = static_cast<float>(value / 1000.0);  // the climb line's averages are floats
        ASSERT_EQ(disagreement(single), "") << "value " << single;
    }
}

TEST(FixedText, AWidthBeyondTheCapacityStopsAtIt) {
    const contract::FixedText text = contract::fixed_text(1.5, 100000, 1);
    EXPECT_EQ(text.length, static_cast<int>(contract::fixed_text_capacity) - 1);
    EXPECT_EQ(std::string(text.chars).substr(text.length - 3), "1.5");
}

}  // namespace
