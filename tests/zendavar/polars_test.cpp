// The glider polars: the table, the sink scaled by wing loading, the MacCready
// speed to fly with its fallbacks, the speed-to-fly arrow, and the choice of
// speed-to-fly indication by switch, airspeed and flaps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "contract/gauge_clock.h"
#include "tests/zendavar/vario_test_fixture.h"
#include "zendavar/indicator_icons.h"
#include "zendavar/polars.h"
#include "zendavar/vario_cycle.h"

namespace {

using namespace zendavar;
using zendavar_test::VarioTest;
namespace token = zendavar_test::token;

// Selects a row at its own wing loading and scales its polar, as the start-up does.
void fly_glider(std::int32_t row) {
    state.glider_index = row;
    startup_polar_reset();
    scale_polar();
}

// The speed to fly for a netto climb in m/s, as the cycle forms it.
double speed_to_fly_at(double mc_mps, double netto_mps) {
    state.mc_setting = mc_mps;
    state.polar_sink = 0.0;
    state.te_vario = netto_mps * 256.0;
    return speed_to_fly_kmh();
}

TEST(PolarTable, NamesFillTheNineCharacterDisplay) {
    for (int row = 0; row < polar_count; ++row) {
        EXPECT_EQ(std::strlen(polar_table[row].name), 9u) << "row " << row;
    }
    EXPECT_STREQ(polar_table[2].name, "ASH 25   ");
    EXPECT_STREQ(polar_table[23].name, "Ventus 2C");
}

TEST(PolarTable, EveryGliderHasASpeedToFlyAtEveryMacCreadyAndAnyAir) {
    // Both fallbacks keep the root's argument positive for every row, at any
    // MacCready setting the knob reaches and any netto from strong sink to
    // strong lift.
    zendavar_test::reset_to_load_state();
    for (int row = 0; row < polar_count; ++row) {
        fly_glider(row);
        EXPECT_LT(state.polar_a_scaled, 0.0) << "row " << row;
        EXPECT_LT(state.polar_c_scaled, 0.0) << "row " << row;
        for (int mc_tenths = 0; mc_tenths <= 40; mc_tenths += 5) {
            for (double netto_mps = -5.0; netto_mps <= 10.0; netto_mps += 0.25) {
                const double speed = speed_to_fly_at(mc_tenths / 10.0, netto_mps);
                EXPECT_TRUE(std::isfinite(speed) && speed > 0.0)
                    << "row " << row << ", MC " << mc_tenths / 10.0 << ", netto " << netto_mps;
            }
        }
    }
}

TEST(PolarTable, StartUpResetTakesTheSelectedGlidersWingLoading) {
    struct Case {
        std::int32_t row;
        double wing_loading;
    } const cases[] = {
        {7, 40.0},          // "ASW 20   ": 420 kg on 10.5 m^2
        {2, 46.01227},      // "ASH 25   ": 750 kg on 16.3 m^2
        {19, 24.19355},     // "Ka 6 E   ": 300 kg on 12.4 m^2
    };
    zendavar_test::reset_to_load_state();
    for (const Case& c : cases) {
        state.glider_index = c.row;
        startup_polar_reset();
        EXPECT_NEAR(state.wing_loading, c.wing_loading, 1e-5) << "row " << c.row;
    }
}

TEST(DefaultGlider, PolarScaledToItsWingLoading) {
    zendavar_test::reset_to_load_state();
    fly_glider(12);  // "DG300  40"
    EXPECT_NEAR(state.wing_loading, 39.90291, 1e-5);
    EXPECT_NEAR(state.polar_a_scaled, -0.000157737, 1e-9);
    EXPECT_NEAR(state.polar_c_scaled, -1.849617, 1e-6);
    EXPECT_NEAR(polar_vertical_speed_mps(100.0), -0.70079, 1e-5);
}

using PolarSink = VarioTest;

TEST_F(PolarSink, CycleTakesTheSinkAtTheAirspeedIn256thsAndNettoAddsItBack) {
    startup_polar_reset();
    set_airspeed_kmh(100.0);
    host.set(token::vertical_speed_256, -256.0);
    cycles(2);
    EXPECT_NEAR(state.polar_sink, -179.40, 0.005);
    // Raw netto of the last cycle: climb less the polar's sink.
    EXPECT_NEAR(state.netto_window.window.slots[1], -256.0 + 179.40, 0.005);
}

TEST(SpeedToFly, MacCreadyNettoAndTheFallbacksInStrongLift) {
    struct Case {
        std::int32_t row;
        double mc_mps;
        double netto_mps;
        double speed_kmh;
    } const cases[] = {
        {12, 0.0, 0.0, 108.29},   // still air: best glide
        {12, 1.0, 0.0, 134.41},
        {12, 2.0, -1.0, 175.34},
        {12, 0.0, 1.80, 17.74},   // just below the switch-over: very slow
        {12, 0.0, 1.84, 7.81},
        {12, 0.0, 1.85, 108.29},  // c' + netto turns positive: netto dropped
        {12, 0.0, 3.0, 108.29},
        {12, 1.0, 3.0, 134.41},   // the fallback keeps the MacCready value
        {7, 0.0, 0.0, 109.84},    // "ASW 20   " at 40.0 kg/m^2, k = 20
    };
    zendavar_test::reset_to_load_state();
    for (const Case& c : cases) {
        fly_glider(c.row);
        EXPECT_NEAR(speed_to_fly_at(c.mc_mps, c.netto_mps), c.speed_kmh, 0.005)
            << "row " << c.row << ", MC " << c.mc_mps << ", netto " << c.netto_mps;
    }
}

TEST(SpeedToFly, LastFallbackIsTheStillAirSpeedWhenMacCreadyExceedsTheRootsReach) {
    // With a' < 0 and c' < 0 the second fallback never fires for a MacCready
    // value of 0 or more; a negative one (which no control can set) reaches it.
    zendavar_test::reset_to_load_state();
    fly_glider(12);
    EXPECT_NEAR(speed_to_fly_at(-2.0, 3.0), 108.29, 0.005);
}

using SpeedToFlyWindow = VarioTest;

TEST_F(SpeedToFlyWindow, SteadyStillAirGlideSettlesAtAWholeNumberBelowTheRawSpeed) {
    // Gliding at 100 km/h and sinking 182/256 m/s: the averaged climb settles
    // at -179, a hair above the polar's -179.40, so netto is nearly nil and the
    // raw speed to fly 108.2 km/h. Whole km/h are lost at every step of the
    // 65-sample sum: 64 x 108 / 65 = 106.
    startup_polar_reset();
    set_airspeed_kmh(100.0);
    host.set(token::vertical_speed_256, -182.0);
    host.set(token::at_rest, 1.0);
    cycles(150);
    ASSERT_EQ(state.te_vario, -179.0);
    EXPECT_NEAR(speed_to_fly_kmh(), 108.24, 0.01);
    EXPECT_EQ(state.stf_speed, 106.0);
}

TEST(SpeedToFlyArrow, DeviationInStepsOfFiveBeyondTenStrictly) {
    struct Case {
        double deviation_kmh;  // speed to fly minus airspeed
        std::int32_t image;
    } const cases[] = {
        {0.0, 7},    {10.0, 7},   {10.5, 8},   {15.0, 8},   {15.5, 9},   {20.5, 10},  {25.5, 11},
        {30.5, 12},  {35.0, 12},  {35.5, 13},  {40.0, 13},  {-10.0, 7},  {-10.5, 6},  {-15.5, 5},
        {-20.5, 4},  {-25.5, 3},  {-30.5, 2},  {-35.0, 2},  {-35.5, 1},  {-100.0, 1},
    };
    zendavar_test::reset_to_load_state();
    state.operating = 1;
    state.stf_active = 1;
    state.airspeed_kmh = 100.0;
    for (const Case& c : cases) {
        state.stf_speed = state.airspeed_kmh + c.deviation_kmh;
        EXPECT_EQ(stf_arrow_cb(nullptr), static_cast<double>(c.image)) << "deviation " << c.deviation_kmh;
    }
}

TEST(SpeedToFlyArrow, ShownOnlyWhileOperatingInSpeedToFlyIndication) {
    struct Case {
        std::int32_t operating;
        std::int32_t stf_active;
        double returned;
    } const cases[] = {{1, 1, 13.0}, {1, 0, 0.0}, {0, 1, 0.0}, {0, 0, 0.0}};
    zendavar_test::reset_to_load_state();
    state.airspeed_kmh = 100.0;
    state.stf_speed = 140.0;
    for (const Case& c : cases) {
        state.operating = c.operating;
        state.stf_active = c.stf_active;
        state.stf_arrow_index = 0;
        EXPECT_EQ(stf_arrow_cb(nullptr), c.returned) << "operating " << c.operating << ", stf " << c.stf_active;
        EXPECT_EQ(state.stf_arrow_index, 13);  // worked out in every case
    }
}

using AutomaticMode = VarioTest;

TEST_F(AutomaticMode, SpeedToFlyIndicationOnlyAboveTheSwitchSpeed) {
    struct Case {
        std::int32_t switch_speed;
        double airspeed_kmh;
        std::int32_t stf_active;
    } const cases[] = {
        {110, 110.0, 0}, {110, 110.001, 1}, {110, 80.0, 0}, {70, 70.5, 1}, {150, 149.9, 0},
    };
    for (const Case& c : cases) {
        state.auto_check_last = 0;  // the gate is open
        state.auto_switch_speed = c.switch_speed;
        state.airspeed_kmh = c.airspeed_kmh;
        state.stf_active = 1 - c.stf_active;
        automatic_mode_decision();
        EXPECT_EQ(state.stf_active, c.stf_active)
            << "switch speed " << c.switch_speed << ", airspeed " << c.airspeed_kmh;
    }
}

TEST_F(AutomaticMode, DecidesAtMostOncePerSixWholeSeconds) {
    struct Step {
        std::int64_t advance_ms;
        double airspeed_kmh;
        std::int32_t stf_active;
        std::int32_t seconds_since_decision;
    } const steps[] = {
        {0, 100.0, 0, 0},       // first decision
        {1000, 150.0, 0, 1},    // a short excursion above 110 ...
        {4999, 150.0, 0, 5},
        {1, 100.0, 0, 0},       // ... is not seen six seconds on
        {5999, 150.0, 0, 5},
        {1, 150.0, 1, 0},
        {6000, 100.0, 0, 0},
    };
    for (const Step& s : steps) {
        host.advance_ms(s.advance_ms);
        state.airspeed_kmh = s.airspeed_kmh;
        automatic_mode_decision();
        EXPECT_EQ(state.stf_active, s.stf_active) << "at second " << state.auto_check_now;
        EXPECT_EQ(state.auto_check_now, contract::seconds_clock());
        EXPECT_EQ(state.auto_check_now - state.auto_check_last, s.seconds_since_decision)
            << "at second " << state.auto_check_now;
    }
}

TEST_F(AutomaticMode, SwitchAtVarioOrSpeedToFlyKeepsTheIndicationButRestartsTheInterval) {
    for (std::int32_t position : {1, 3}) {
        state.mode_switch = position;
        state.stf_active = position == 3 ? 1 : 0;
        state.auto_check_last = 0;
        state.airspeed_kmh = position == 3 ? 80.0 : 150.0;
        automatic_mode_decision();
        EXPECT_EQ(state.stf_active, position == 3 ? 1 : 0) << "position " << position;
        EXPECT_EQ(state.auto_check_last, contract::seconds_clock()) << "position " << position;
    }
}

TEST_F(AutomaticMode, FlapModeFollowsTheFlapsAtEveryCycleWithTheSwitchAtAutomatic) {
    struct Case {
        std::int32_t mode_switch;
        double flap;
        std::int32_t stf_before;
        std::int32_t stf_after;
        int flap_reads;
    } const cases[] = {
        {2, 0.7, 0, 1, 1},    // flaps at 0 (whole part): cruise
        {2, 1.0, 1, 0, 1},
        {2, -0.7, 0, 1, 1},
        {2, std::nan(""), 1, 0, 1},  // no number: int32_indefinite, not cruise
        {1, 0.0, 0, 0, 0},
        {3, 1.0, 1, 1, 0},
    };
    state.flap_mode = 1;
    state.airspeed_kmh = 200.0;
    for (const Case& c : cases) {
        state.mode_switch = c.mode_switch;
        host.set(token::flap_position, c.flap);
        for (int repeat = 0; repeat < 2; ++repeat) {  // within one second: no gate
            state.stf_active = c.stf_before;
            const int reads_before = host.reads_of(token::flap_position);
            automatic_mode_decision();
            EXPECT_EQ(state.stf_active, c.stf_after) << "switch " << c.mode_switch << ", flap " << c.flap;
            EXPECT_EQ(host.reads_of(token::flap_position) - reads_before, c.flap_reads);
        }
    }
    EXPECT_EQ(state.auto_check_now, 0);  // the seconds gate is not consulted
}

TEST_F(AutomaticMode, TheCycleTakesTheDecisionOnOrOff) {
    ASSERT_EQ(state.powered, 0);
    set_airspeed_kmh(150.0);
    cycles(1);
    EXPECT_EQ(state.stf_active, 1);
}

TEST(ModeSwitch, PositionsSetTheIndicationAndRestartTheAutomaticInterval) {
    struct Case {
        void (*select)();
        std::int32_t mode_switch;
        std::int32_t stf_before;
        std::int32_t stf_after;
        bool restarts_interval;
    } const cases[] = {
        {select_mode_vario, 1, 1, 0, true},
        {select_mode_automatic, 2, 1, 1, false},
        {select_mode_automatic, 2, 0, 0, false},
        {select_mode_stf, 3, 0, 1, true},
    };
    zendavar_test::reset_to_load_state();
    for (const Case& c : cases) {
        state.stf_active = c.stf_before;
        state.auto_check_now = 5000;
        state.auto_check_last = 4000;
        c.select();
        EXPECT_EQ(state.mode_switch, c.mode_switch);
        EXPECT_EQ(state.stf_active, c.stf_after) << "position " << c.mode_switch;
        EXPECT_EQ(state.auto_check_last, c.restarts_interval ? 5000 : 4000) << "position " << c.mode_switch;
        EXPECT_EQ(state.auto_check_now, 5000);  // no new clock reading
    }
}

}  // namespace
