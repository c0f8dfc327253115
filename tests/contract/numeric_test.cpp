// Truncation of doubles to 32-bit integers, defined for every double.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "contract/numeric.h"

namespace {

TEST(Truncation, TowardZeroInsideTheRangeIndefiniteOutsideIt) {
    struct Case {
        double value;
        std::int32_t expected;
    } const cases[] = {
        {0.7, 0},
        {-0.7, 0},
        {1.9999, 1},
        {-1280.9, -1280},
        {2147483647.9, 2147483647},
        {-2147483648.9, INT32_MIN},
        {2147483648.0, contract::int32_indefinite},
        {-2147483649.0, contract::int32_indefinite},
        {std::numeric_limits<double>::infinity(), contract::int32_indefinite},
        {-std::numeric_limits<double>::infinity(), contract::int32_indefinite},
        {std::nan(""), contract::int32_indefinite},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(contract::truncate_to_int32(c.value), c.expected) << "value " << c.value;
    }
}

}  // namespace
