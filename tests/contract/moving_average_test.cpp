// The shift-register average both variometers smooth with: the newest sample
// twice, N-1 slots summed over N, in whole numbers or in floating point.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "contract/moving_average.h"
#include "contract/numeric.h"

namespace {

using contract::FloatingMovingAverage;
using contract::IntegerMovingAverage;

template <typename Average>
auto settle(Average& average, double sample, int window_length, int samples = 400) {
    auto value = average.add(sample, window_length);
    for (int i = 1; i < samples; ++i) {
        value = average.add(sample, window_length);
    }
    return value;
}

TEST(IntegerAverage, SteadyInputReadsNMinusOneOverNTruncated) {
    struct Case {
        int window_length;
        double sample;
        double settled;
    } const cases[] = {
        {65, 256.0, 252.0},   // 1 m/s at damping 8
        {25, 256.0, 245.0},   // damping 0
        {100, 256.0, 253.0},
        {65, -256.0, -252.0}, // toward zero
        {65, 0.0, 0.0},
        {65, 108.29, 106.0},  // the fraction is lost at every step: 64 x 108 / 65
        {25, 1.9, 0.0},       // 24 x 1 / 25
    };
    for (const Case& c : cases) {
        IntegerMovingAverage<100> average;
        EXPECT_EQ(settle(average, c.sample, c.window_length), c.settled)
            << "N " << c.window_length << ", sample " << c.sample;
    }
}

TEST(IntegerAverage, NewestSampleCountsTwice) {
    IntegerMovingAverage<100> average;
    EXPECT_EQ(average.add(256.0, 65), static_cast<double>(2 * 256 / 65));
    EXPECT_EQ(average.add(256.0, 65), static_cast<double>(3 * 256 / 65));
    EXPECT_EQ(average.add(0.0, 65), static_cast<double>(2 * 256 / 65));
}

TEST(IntegerAverage, GrownWindowTakesInWhatItsFarSlotsLastHeld) {
    IntegerMovingAverage<100> average;
    settle(average, 1000.0, 70);  // slots 1 to 70 hold 1000
    settle(average, 0.0, 65);     // slots 1 to 65 hold 0; 66 to 70 keep 1000
    // Back to 70: slot 66 takes 0 from slot 65, slots 67 to 69 still 1000.
    EXPECT_EQ(average.add(0.0, 70), static_cast<double>(3 * 1000 / 70));
    // A never-written slot reads 0.0.
    IntegerMovingAverage<100> fresh;
    settle(fresh, 256.0, 65);
    EXPECT_EQ(fresh.add(256.0, 70), static_cast<double>(66 * 256 / 70));
}

TEST(IntegerAverage, SumWithoutAnIntegerPartBecomesIndefinite) {
    struct Case {
        double sample;
        int window_length;
        double average;
    } const cases[] = {
        // Slots 1 and 2 give int32_indefinite; the zeros after it keep it.
        {std::nan(""), 65, contract::int32_indefinite / 65},
        {INFINITY, 65, contract::int32_indefinite / 65},
        {-INFINITY, 25, contract::int32_indefinite / 25},
        // 2e9 + 2e9 leaves the 32-bit range.
        {2e9, 3, contract::int32_indefinite / 3},
        // In range after the first slot, beyond it after the second.
        {-1.5e9, 3, contract::int32_indefinite / 3},
    };
    for (const Case& c : cases) {
        IntegerMovingAverage<100> average;
        EXPECT_EQ(average.add(c.sample, c.window_length), c.average) << "sample " << c.sample;
    }
    // Once the last such sample has left the summed slots, the average is
    // whole again.
    IntegerMovingAverage<100> average;
    average.add(std::nan(""), 25);
    EXPECT_EQ(settle(average, 256.0, 25, 24), 245.0);
}

TEST(IntegerAverage, ReplacingSamplesThatAreNotNumbersLeavesEveryOtherSlot) {
    IntegerMovingAverage<100> average;
    settle(average, 512.0, 70);                                     // slots 1 to 70 hold 512
    settle(average, std::numeric_limits<double>::quiet_NaN(), 20);  // slots 1 to 20 not numbers
    average.add(INFINITY, 20);                                      // slots 1 and 2 infinite
    average.window.replace_non_finite(256.0);
    // Slots 1 to 20 now hold 256, 21 to 70 still 512, 71 and beyond still 0.
    EXPECT_EQ(average.add(256.0, 70), static_cast<double>((21 * 256 + 48 * 512) / 70));
    EXPECT_EQ(average.window.slots[71], 0.0);
}

TEST(IntegerAverage, WindowLengthIsHeldToTheStorage) {
    IntegerMovingAverage<100> average;
    EXPECT_EQ(average.add(256.0, 0), 0.0);  // one slot: nothing summed
    EXPECT_EQ(average.add(256.0, 1), 0.0);
    EXPECT_EQ(settle(average, 256.0, 1000), 253.0);  // as 100
}

TEST(FloatingAverage, SinglePrecisionOver320SlotsReads319Over320) {
    FloatingMovingAverage<float, 320> average;
    EXPECT_EQ(settle(average, 1.0, 320), 319.0f / 320.0f);
    FloatingMovingAverage<float, 320> climb;
    const float settled = settle(climb, static_cast<double>(1.3f), 320);
    EXPECT_NEAR(settled, 1.3 * 319.0 / 320.0, 1e-4);
    // Summed in single precision: 319 steps of 1.3f in float, not in double.
    float sum = 0.0f;
    for (int i = 0; i < 319; ++i) {
        sum = sum + 1.3f;
    }
    EXPECT_EQ(settled, sum / 320.0f);
}

TEST(FloatingAverage, DoublePrecisionOverTenSlotsStepsUpToNineTenths) {
    FloatingMovingAverage<double, 10> average;
    const double v = 512.0;
    for (int k = 1; k <= 8; ++k) {
        EXPECT_DOUBLE_EQ(average.add(v, 10), (k + 1) / 10.0 * v) << "sample " << k;
    }
    EXPECT_DOUBLE_EQ(average.add(v, 10), 0.9 * v);
    EXPECT_DOUBLE_EQ(settle(average, v, 10), 460.8);

    struct Case {
        double sample;
        double settled;
    } const cases[] = {{512.0, 460.8}, {-1280.0, -1152.0}, {1536.0, 1382.4}};
    for (const Case& c : cases) {
        FloatingMovingAverage<double, 10> steady;
        EXPECT_DOUBLE_EQ(settle(steady, c.sample, 10), c.settled) << "sample " << c.sample;
    }
}

}  // namespace
