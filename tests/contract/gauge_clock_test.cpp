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

// Any wall time a host may give, the extremes of its range included, gives
// both clocks by wrapping arithmetic (the sanitizer build catches overflow).
TEST(GaugeClock, ExtremeWallTimesWrapWithoutOverflow) {
    struct Case {
        std::int64_t load_ms, now_ms;
        std::int32_t ms, seconds;
    } const cases[] = {
        {1'700'000'000'000, INT64_MIN, 0x301a9800, 0x5a1cac08},
        {1'700'000'000'000, INT64_MAX, 0x301a97ff, static_cast<std::int32_t>(0xa5e353f7)},
        {INT64_MIN, INT64_MAX, -1, static_cast<std::int32_t>(0xa5e353f7)},
        {INT64_MAX, INT64_MIN, 1, 0x5a1cac08},
        {-9'223'372'036'854'774'000, -9'223'372'036'854'774'000, 0, 0x5a1cac0a},
    };
    for (const Case& c : cases) {
        test_support::FakeHost host(c.load_ms);
        host.set_wall_ms(c.now_ms);
        EXPECT_EQ(contract::ms_clock(), c.ms) << c.load_ms << " to " << c.now_ms;
        EXPECT_EQ(contract::seconds_clock(), c.seconds) << c.now_ms;
    }
}

}  // namespace
