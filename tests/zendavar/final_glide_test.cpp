// Final glide: arming by sustained fast flight and disarming by slow flight,
// the distance countdown, the required altitude, and the wind found from the
// pilot's distance corrections.
#include <gtest/gtest.h>

#include <cmath>

#include "contract/gauge_clock.h"
#include "contract/numeric.h"
#include "tests/zendavar/vario_test_fixture.h"
#include "zendavar/final_glide.h"
#include "zendavar/polars.h"
#include "zendavar/vario_cycle.h"

namespace {

using namespace zendavar;
using zendavar_test::VarioTest;
namespace token = zendavar_test::token;

constexpr std::int64_t second_ms = 1000;

using FinalGlideArming = VarioTest;

TEST_F(FinalGlideArming, SixteenWholeSecondsAboveEightyArmAndExactlyEightyRestarts) {
    struct Step {
        std::int32_t at_s;  // seconds_clock since the first step
        double airspeed_kmh;
        std::int32_t active;
    } const steps[] = {
        {0, 80.0, 0},    // exactly 80: the timer starts here
        {1, 80.1, 0},
        {15, 120.0, 0},
        {16, 80.1, 1},   // armed
        {17, 70.0, 1},   // between 60 and 80 the state holds
        {40, 60.0, 1},
    };
    const std::int32_t first_s = contract::seconds_clock();
    state.alt_function = 1;  // a distance entry in progress
    for (const Step& s : steps) {
        host.set_wall_ms(load_wall_ms + s.at_s * second_ms);
        state.airspeed_kmh = s.airspeed_kmh;
        final_glide_arming_check();
        EXPECT_EQ(state.final_glide_active, s.active) << "at second " << s.at_s;
    }
    EXPECT_EQ(state.wind_ref_time, first_s + 16);  // the arming is the wind's first reference
    EXPECT_EQ(state.alt_function, 0);              // the entry ended with the arming
}

TEST_F(FinalGlideArming, ExactlyEightyInTheMiddleStartsTheSixteenSecondsAgain) {
    struct Step {
        std::int32_t at_s;
        double airspeed_kmh;
        std::int32_t active;
    } const steps[] = {
        {0, 100.0, 0}, {10, 80.0, 0}, {25, 100.0, 0}, {26, 100.0, 1},
    };
    state.fg_arm_since = contract::seconds_clock();
    for (const Step& s : steps) {
        host.set_wall_ms(load_wall_ms + s.at_s * second_ms);
        state.airspeed_kmh = s.airspeed_kmh;
        final_glide_arming_check();
        EXPECT_EQ(state.final_glide_active, s.active) << "at second " << s.at_s;
    }
}

TEST_F(FinalGlideArming, SixteenWholeSecondsBelowSixtyDisarmAndExactlySixtyRestarts) {
    struct Step {
        std::int32_t at_s;
        double airspeed_kmh;
        std::int32_t active;
    } const steps[] = {
        {0, 100.0, 1},
        {1, 59.9, 1},    // the disarm timer ran from second 0
        {10, 60.0, 1},   // exactly 60: starts again
        {25, 30.0, 1},
        {26, 59.9, 0},   // disarmed
        {27, 75.0, 0},
    };
    state.final_glide_active = 1;
    for (const Step& s : steps) {
        host.set_wall_ms(load_wall_ms + s.at_s * second_ms);
        state.airspeed_kmh = s.airspeed_kmh;
        final_glide_arming_check();
        EXPECT_EQ(state.final_glide_active, s.active) << "at second " << s.at_s;
    }
}

TEST_F(FinalGlideArming, FastAtTheFirstPoweredFrameAfterLoadArmsAtOnce) {
    // Nothing has stamped the timer since load: it reads 0.
    state.airspeed_kmh = 100.0;
    final_glide_arming_check();
    EXPECT_EQ(state.final_glide_active, 1);
}

TEST_F(FinalGlideArming, TimerHoldsAcrossTheWrapOfTheSecondsClockIn2038) {
    host.set_wall_ms(INT64_C(2147483647) * second_ms - 5 * second_ms);
    state.airspeed_kmh = 80.0;
    final_glide_arming_check();  // stamps the arming timer just before the wrap
    state.airspeed_kmh = 100.0;
    host.advance_ms(15 * second_ms);
    final_glide_arming_check();
    ASSERT_LT(contract::seconds_clock(), 0);
    EXPECT_EQ(state.final_glide_active, 0);
    host.advance_ms(second_ms);
    final_glide_arming_check();
    EXPECT_EQ(state.final_glide_active, 1);
}

using FinalGlideStep = VarioTest;

TEST_F(FinalGlideStep, CountdownWithTheSpeedTowardTheGoalEachCycle) {
    struct Case {
        std::int32_t mode_switch;  // 3 holds speed-to-fly indication, 1 holds climb indication
        double wind_kmh;
        double rate;
        double drop_per_cycle_km;
    } const cases[] = {
        {3, 0.0, 1.0, 100.0 / 3600.0 * 0.110},  // 0.0030556 km
        {3, 0.0, 2.0, 2 * 100.0 / 3600.0 * 0.110},
        {3, -20.0, 1.0, 80.0 / 3600.0 * 0.110},
        {1, 0.0, 1.0, 0.0},                      // circling in still air: no progress
        {1, -20.0, 1.0, -20.0 / 3600.0 * 0.110}, // circling in a headwind: the goal recedes
    };
    for (const Case& c : cases) {
        reload();
        startup_polar_reset();
        state.mode_switch = c.mode_switch;
        state.stf_active = c.mode_switch == 3 ? 1 : 0;
        state.final_glide_active = 1;
        state.wind_speed = c.wind_kmh;
        host.set(token::rate_factor, c.rate);
        set_airspeed_kmh(100.0);
        state.glide_distance = 0.0;  // no countdown in the first, long cycle
        cycles(1);
        state.glide_distance = 50.0;
        cycles(1);
        EXPECT_NEAR(50.0 - state.glide_distance, c.drop_per_cycle_km, 1e-12)
            << "switch " << c.mode_switch << ", wind " << c.wind_kmh << ", rate " << c.rate;
        EXPECT_EQ(state.rate_factor, c.rate);
    }
    EXPECT_NEAR(100.0 / 3600.0 * 0.110, 0.0030556, 1e-7);
}

TEST_F(FinalGlideStep, RunsOnlyWhileActiveShortOfTheGoalAndNotMeasuringWind) {
    struct Case {
        std::int32_t active;
        double distance_km;
        std::int32_t measuring;
        bool runs;
    } const cases[] = {
        {1, 50.0, 0, true},
        {0, 50.0, 0, false},
        {1, 0.0, 0, false},    // at the goal
        {1, -0.1, 0, false},   // beyond it
        {1, 50.0, 1, false},
    };
    for (const Case& c : cases) {
        reload();
        startup_polar_reset();
        state.final_glide_active = c.active;
        state.glide_distance = c.distance_km;
        state.wind_measuring = c.measuring;
        host.set(token::rate_factor, 1.0);
        host.set(token::at_rest, 1.0);  // not standing at rest, which would end final glide
        const int reads_before = host.reads_of(token::rate_factor);
        cycles(1);
        EXPECT_EQ(host.reads_of(token::rate_factor) - reads_before, c.runs ? 1 : 0)
            << "active " << c.active << ", distance " << c.distance_km << ", measuring " << c.measuring;
    }
}

TEST_F(FinalGlideStep, RequiredAltitudeWithTheSafetyMargin) {
    struct Case {
        double wind_kmh;
        std::int32_t altitude_m;
    } const cases[] = {{0.0, 1443}, {-20.0, 1732}, {20.0, 1245}};
    startup_polar_reset();
    scale_polar();
    for (const Case& c : cases) {
        state.stf_speed = 106.0;
        state.wind_speed = c.wind_kmh;
        state.glide_distance = 50.0;
        state.elapsed_ms = 0.0;  // the distance stays at 50.0 km through this step
        final_glide_step();
        ASSERT_EQ(state.glide_distance, 50.0);
        EXPECT_NEAR(state.glide_sink, -0.73218, 1e-5);
        EXPECT_EQ(state.required_altitude, c.altitude_m) << "wind " << c.wind_kmh;
    }
}

TEST_F(FinalGlideStep, NoGroundSpeedKeepsTheLastRequiredAltitude) {
    startup_polar_reset();
    scale_polar();
    state.required_altitude = 1443;
    state.stf_speed = 106.0;
    state.wind_speed = -106.0;  // a headwind as strong as the speed to fly
    state.glide_distance = 50.0;
    final_glide_step();
    EXPECT_EQ(state.required_altitude, 1443);
}

TEST_F(FinalGlideStep, PolarWithoutANumberGivesTheIndefiniteAltitude) {
    ASSERT_EQ(state.wing_loading, 0.0);  // before the first start-up
    scale_polar();
    state.stf_speed = 106.0;
    state.glide_distance = 50.0;
    final_glide_step();
    EXPECT_EQ(state.required_altitude, contract::int32_indefinite);
}

using WindMeasurement = VarioTest;

TEST_F(WindMeasurement, DistanceCorrectionSpreadOverTheTimeSinceTheReference) {
    struct Case {
        std::int32_t reference_s;
        std::int32_t start_s;
        double distance_at_start_km;
        double corrected_distance_km;
        double wind_before_kmh;
        double wind_after_kmh;
    } const cases[] = {
        {1000, 1600, 40.0, 38.0, 0.0, 12.0},     // got 2 km further in 600 s
        {1000, 1600, 40.0, 42.0, 5.0, -7.0},     // fell 2 km short: headwind
        {1000, 1600, 40.0, 40.0, 7.5, 7.5},      // no correction
        {1600, 1600, 40.0, 38.0, 5.0, 5.0},      // no interval: the wind stays
        {1600, 1600, 40.0, 40.0, 5.0, 5.0},
        {1600, 1000, 40.0, 38.0, 0.0, -12.0},    // reference after the start (armed meanwhile)
        {0, 1'700'000'000, 40.0, 38.0, 0.0, 2.0 * 3600.0 / 1.7e9},  // no arming since load
        {1000, 1600, 40.0, 40.0 - 1e308, 0.0, 0.0},  // a correction beyond any number
    };
    for (const Case& c : cases) {
        state.wind_speed = c.wind_before_kmh;
        state.wind_ref_time = c.reference_s;
        state.glide_distance = c.distance_at_start_km;
        state.alt_function = state.wind_measuring = 0;
        host.set_wall_ms(static_cast<std::int64_t>(c.start_s) * second_ms);
        wind_measurement_start();
        EXPECT_EQ(state.wind_start_time, c.start_s);
        EXPECT_EQ(state.wind_start_distance, c.distance_at_start_km);
        EXPECT_EQ(state.alt_function, 1);
        EXPECT_EQ(state.wind_measuring, 1);

        state.glide_distance = c.corrected_distance_km;
        host.advance_ms(30 * second_ms);  // the measurement's own length does not count
        wind_measurement_end();
        EXPECT_DOUBLE_EQ(state.wind_speed, c.wind_after_kmh)
            << "reference " << c.reference_s << ", start " << c.start_s << ", distance " << c.corrected_distance_km;
        EXPECT_EQ(state.wind_ref_time, c.start_s);
        EXPECT_EQ(state.wind_measuring, 1);  // the caller ends the measurement
    }
}

TEST_F(WindMeasurement, CountdownWaitsWhileTheMeasurementRuns) {
    startup_polar_reset();
    state.mode_switch = 3;
    state.stf_active = 1;
    state.final_glide_active = 1;
    host.set(token::rate_factor, 1.0);
    set_airspeed_kmh(100.0);
    state.glide_distance = 40.0;
    cycles(1);
    wind_measurement_start();
    const double at_start = state.glide_distance;
    cycles(10);
    EXPECT_EQ(state.glide_distance, at_start);
    state.wind_measuring = 0;
    cycles(1);
    EXPECT_LT(state.glide_distance, at_start);
}

}  // namespace
