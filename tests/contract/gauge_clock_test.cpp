// The module clocks: milliseconds since load and whole calendar seconds, both
// wrapping 32-bit counts whose intervals stay right across the wrap.
#include <gtest/gtest.h>

#include "contract/gauge_clock.h"
#include "tests/support/fake_host.h"

namespace {

using contract::clock_interval;

TEST(GaugeClock, MillisecondsCountFromLoadAndSecondsAreCalendarSeconds) {
    test_support::FakeHost host(1'700'000'000'250);
    EXPECT_EQ(contract::ms_clock(), 0);
    EXPECT_EQ(contract::seconds_clock(), 1'700'000'000);
    host.advance_ms(751);
    EXPECT_EQ(contract::ms_clock(), 751);
    EXPECT_EQ(contract::seconds_clock(), 1'700'000'001);
}

TEST(GaugeClock, IntervalsSurviveTheWrapOfTheCounters) {
    test_support::FakeHost host(0);
    host.set_wall_ms(INT64_C(2147483647) - 50);  // ms_clock just below its wrap
    const std::int32_t before = contract::ms_clock();
    host.advance_ms(101);
    EXPECT_LT(contract::ms_clock(), before);
    EXPECT_EQ(clock_interval(contract::ms_clock(), before), 101);

    host.set_wall_ms(INT64_C(2147483647) * 1000);  // 19 January 2038
    const std::int32_t last_second = contract::seconds_clock();
    host.advance_ms(16'000);
    EXPECT_EQ(clock_interval(contract::seconds_clock(), last_second), 16);
}

TEST(GaugeClock, SecondsBeforeTheEpochCountDownWhole) {
    test_support::FakeHost host(-1);
    EXPECT_EQ(contract::seconds_clock(), -1);
}

}  // namespace
