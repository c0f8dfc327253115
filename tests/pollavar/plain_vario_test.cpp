// The plain variometer's needle: the 26 ms sample gate, the ten-slot average
// (newest sample counted twice, divided by ten) and the stop at ±5 m/s.
#include <gtest/gtest.h>

#include <cstdint>

#include "contract/host_tokens.h"
#include "pollavar/vario_needle.h"
#include "tests/support/fake_host.h"

namespace {

using namespace pollavar;

constexpr std::int32_t sample_spacing_ms = 30;

class PlainVario : public ::testing::Test {
protected:
    // A freshly loaded module: the host's clock reads 0 and the state is zero.
    PlainVario() { state = NeedleState{}; }

    double frame_after_ms(std::int64_t ms) {
        host.advance_ms(ms);
        return vario_needle_cb(&needle_source);
    }

    // Steady vertical speed for long enough that every summed slot holds it.
    double settle_at(double climb) {
        host.set(contract::token::vertical_speed_256, climb);
        double shown = 0.0;
        for (int i = 0; i < sample_window_slots; ++i) shown = frame_after_ms(sample_spacing_ms);
        return shown;
    }

    test_support::FakeHost host;
    SimVar needle_source{0x01, 0, {0.0}};
};

TEST_F(PlainVario, FirstTwentyFiveMillisecondsAfterLoadTakeNoSample) {
    host.set(contract::token::vertical_speed_256, 512.0);
    EXPECT_EQ(frame_after_ms(0), 0.0);
    EXPECT_EQ(frame_after_ms(10), 0.0);
    EXPECT_EQ(frame_after_ms(15), 0.0);  // 25 ms: not yet more than 25
    EXPECT_EQ(host.reads_of(contract::token::vertical_speed_256), 3);
    EXPECT_EQ(frame_after_ms(1), 102.4);  // 26 ms: the first sample, 0.2 of 512
    EXPECT_EQ(state.last_sample_ms, 26);
}

TEST_F(PlainVario, NeedleHoldsBetweenSamplesThoughTheVariableIsReadEveryFrame) {
    host.set(contract::token::vertical_speed_256, 512.0);
    ASSERT_EQ(frame_after_ms(26), 102.4);
    host.set(contract::token::vertical_speed_256, 1000.0);
    EXPECT_EQ(frame_after_ms(10), 102.4);
    EXPECT_EQ(frame_after_ms(15), 102.4);
    EXPECT_EQ(host.reads_of(contract::token::vertical_speed_256), 3);
    EXPECT_EQ(state.now_ms, 51);
    // 26 ms after the last sample: 1000 twice and the 512 before it.
    EXPECT_EQ(frame_after_ms(1), (1000.0 + 1000.0 + 512.0) / 10.0);
}

TEST_F(PlainVario, StepInClimbRisesByTenthsToNineTenths) {
    const double climb = 1000.0;
    host.set(contract::token::vertical_speed_256, climb);
    for (int sample = 1; sample <= 12; ++sample) {
        const int tenths = sample < 8 ? sample + 1 : 9;
        EXPECT_EQ(frame_after_ms(sample_spacing_ms), tenths * climb / 10.0) << "after sample " << sample;
    }
}

TEST_F(PlainVario, SteadyClimbReadsNineTenthsAndTheNeedleStopsAtFiveMetres) {
    struct Row {
        const char* what;
        double climb;
        double needle;
        double average;
    };
    const Row rows[] = {
        {"2 m/s climb reads 1.8 m/s", 512.0, 460.8, 460.8},
        {"5 m/s sink reads 4.5 m/s", -1280.0, -1152.0, -1152.0},
        {"6 m/s climb stops at the top", 1536.0, 1280.0, 1382.4},
        {"6 m/s sink stops at the bottom", -1536.0, -1280.0, -1382.4},
        {"level flight", 0.0, 0.0, 0.0},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(settle_at(row.climb), row.needle) << row.what;
        EXPECT_EQ(state.shown_value, row.average) << row.what;
    }
}

TEST_F(PlainVario, ClimbEasingOffBeyondTheScaleLeavesTheNeedleAtTheStopUntilTheAverageFollows) {
    settle_at(1536.0);
    host.set(contract::token::vertical_speed_256, 1200.0);
    const double needle[] = {1280.0, 1280.0, 1248.0};
    const double average[] = {1315.2, 1281.6, 1248.0};
    for (int sample = 0; sample < 3; ++sample) {
        EXPECT_EQ(frame_after_ms(sample_spacing_ms), needle[sample]) << "sample " << sample + 1;
        EXPECT_EQ(state.shown_value, average[sample]) << "sample " << sample + 1;
    }
}

TEST_F(PlainVario, SamplesKeepTheirPaceAcrossTheWrapOfTheMillisecondClock) {
    host.set(contract::token::vertical_speed_256, 512.0);
    host.advance_ms(INT64_C(2147483647) - 20);  // ms_clock 20 ms below its wrap
    ASSERT_EQ(frame_after_ms(0), 102.4);
    EXPECT_EQ(frame_after_ms(25), 102.4);       // across the wrap, 25 ms: no sample
    EXPECT_LT(state.now_ms, 0);
    EXPECT_EQ(frame_after_ms(1), 153.6);        // 26 ms: the second sample
}

}  // namespace
