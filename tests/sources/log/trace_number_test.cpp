// The traces' numbers are printf's "%.Nf", byte for byte, however they are
// written: across magnitudes, signs and the places where the rounding turns
// (halves, values a unit in the last place either side of them, negative
// values that round to zero, carries into a new digit), and beyond the
// numbers the quick way takes (large values, infinities, not a number).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "bench/panel/panel_trace_columns.h"

namespace {

std::string printf_fixed(double value, int decimals) {
    char format[8];
    std::snprintf(format, sizeof format, "%%.%df", decimals);
    char text[400];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string trace_fixed(double value, int decimals) {
    char format[8];
    std::snprintf(format, sizeof format, "%%.%df", decimals);
    return bench::panel::csv_number(value, format);
}

TEST(TraceNumbers, AreWhatPrintfWrites) {
    std::vector<double> values{0.0, -0.0, 0.5, -0.5, 1.5, 2.5, 0.125, 0.375, -0.125, 0.05, 0.15, 0.25, 0.35, 1.0005,
                               2.00005, 9.99995, 99.9995, 999.95, -0.00004, -0.00005, -0.0004999, 1e-300, -1e-300,
                               1013.25, 123.475, 1e14 + 0.5, 1e15, 123456789012345.6, -9.87654321e16,
                               std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::denorm_min()};
    // Halves at every decimal place, and their neighbours a unit in the last place away.
    for (int decimals = 0; decimals <= 9; ++decimals) {
        for (const double whole : {0.0, 1.0, 7.0, 42.0, 1013.0, 65535.0, 4294967296.0}) {
            const double half = (whole + 0.5) / std::pow(10.0, decimals);
            for (const double at : {half, std::nextafter(half, 0.0), std::nextafter(half, 1e300)}) {
                values.push_back(at);
                values.push_back(-at);
            }
        }
    }
    std::mt19937_64 random(20170717);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-12, 17);
    std::uniform_int_distribution<int> digits(0, 2'000'000);
    for (int i = 0; i < 100'000; ++i) {
        const double sign = (i % 2 == 0) ? 1.0 : -1.0;
        values.push_back(sign * mantissa(random) * std::pow(10.0, exponent(random)));
        // Numbers with few decimals, as instruments read them: 12.3456 and the like, and halves between.
        values.push_back(sign * digits(random) / 10000.0);
        values.push_back(sign * (digits(random) + 0.5) / 1000.0);
    }
    int mismatches = 0;
    for (const double value : values) {
        for (int decimals = 0; decimals <= 9 && mismatches < 20; ++decimals) {
            const std::string expected = printf_fixed(value, decimals);
            const std::string written = trace_fixed(value, decimals);
            if (written != expected) {
                ++mismatches;
                ADD_FAILURE() << "%." << decimals << "f of " << std::hexfloat << value << ": " << written << ", printf "
                              << expected;
            }
        }
    }
}

}  // namespace
