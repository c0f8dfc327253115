// The named scenarios and their seeded variants, and the random numbers
// behind them, which are the same on every platform.
#include <gtest/gtest.h>

#include <stdexcept>

#include "bench/sources/flight/random_stream.h"
#include "bench/sources/flight/scenario.h"

namespace bench::flight {
namespace {

TEST(RandomStream, DrawsFromTheStandardsMersenneTwisterSequence) {
    // The C++ standard fixes the 10000th output of a default-seeded mt19937_64.
    RandomStream stream(5489u);
    double draw = 0.0;
    // Keeps just the last draw. The comparison holds as long as each unit() takes exactly one
    // output from the generator.
    for (int i = 0; i < 10000; ++i) draw = stream.unit();
    // The top 53 of the 64 bits, scaled by 2^-53, give a number in [0, 1). A double holds 53 bits
    // exactly, so the test can ask for equality without a tolerance.
    EXPECT_EQ(draw, static_cast<double>(9981545732273789042ull >> 11) * 0x1.0p-53);
}

TEST(RandomStream, StaysInsideItsRanges) {
    RandomStream stream(42u);
    for (int i = 0; i < 10000; ++i) {
        // Both ranges are half-open: 3.0 and 7 themselves must not come up, so pick(7) can index
        // seven items directly.
        const double u = stream.uniform(-2.0, 3.0);
        ASSERT_GE(u, -2.0);
        ASSERT_LT(u, 3.0);
        const int choice = stream.pick(7);
        ASSERT_GE(choice, 0);
        ASSERT_LT(choice, 7);
    }
}

TEST(Scenarios, TheDefaultComesFirstAndUnknownNamesAreRefusedWithTheKnownOnes) {
    ASSERT_FALSE(scenario_names().empty());
    EXPECT_EQ(scenario_names().front(), "default");
    try {
        (void)make_scenario("thunderstorm", 1);
        // Reached when nothing was thrown. FAIL records the failure and returns, so the handler
        // below does not see it.
        FAIL() << "an unknown scenario was accepted";
    } catch (const std::invalid_argument& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("thunderstorm"), std::string::npos);
        for (std::string_view name : scenario_names()) EXPECT_NE(message.find(name), std::string::npos) << name;
    }
}

TEST(Scenarios, ASeedChoosesTheDayAndTheSameSeedTheSameDay) {
    for (std::string_view name : scenario_names()) {
        const Scenario once = make_scenario(name, 11);
        const Scenario again = make_scenario(name, 11);
        const Scenario other = make_scenario(name, 12);
        ASSERT_EQ(once.thermals.size(), again.thermals.size());
        for (std::size_t i = 0; i < once.thermals.size(); ++i) {
            // Exact equality on purpose: the same seed must repeat every bit, while seed 12 must
            // move each thermal.
            EXPECT_EQ(once.thermals[i].centre_m, again.thermals[i].centre_m) << name;
            EXPECT_EQ(once.thermals[i].gains.strength, again.thermals[i].gains.strength) << name;
            EXPECT_NE(once.thermals[i].centre_m, other.thermals[i].centre_m) << name;
        }
        EXPECT_EQ(once.goal_m, again.goal_m);
        EXPECT_EQ(once.weather.qnh_hpa, again.weather.qnh_hpa);
        // A value equal to its own rounding is a whole number.
        EXPECT_EQ(once.weather.qnh_hpa, std::round(once.weather.qnh_hpa)) << "the day's pressure in whole hPa";
        EXPECT_NE(once.goal_m, other.goal_m);
        EXPECT_FALSE(once.climbs.empty());
        // A stop names its thermal by index into thermals, so it must stay below their count.
        for (const ClimbStop& stop : once.climbs) EXPECT_LT(stop.thermal, static_cast<int>(once.thermals.size()));
    }
}

}  // namespace
}  // namespace bench::flight
