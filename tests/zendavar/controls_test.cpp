// The pilot's controls: every setting's steps and limits, the enter button per
// menu item, the knob and its end of a wind measurement, the switches, the
// rocker's return to neutral and the control images.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "tests/zendavar/instrument_fixture.h"
#include "zendavar/controls.h"
#include "zendavar/vario_state.h"

namespace {

using namespace zendavar;
using zendavar_test::Click;
using zendavar_test::InstrumentTest;

// A pilot setting, whole-numbered or real, read and written as a double.
struct Setting {
    // Used in the failure message and in no lookup, so the text can change without affecting a
    // test.
    const char* name;
    // One of `whole` and `real` is set and the other is null. `get()` and `set()` test only
    // `whole`, so a Setting with both null would dereference a null `real`.
    std::int32_t* whole;
    double* real;

    // Every 32-bit integer fits exactly in a double, so one table and one comparison can serve
    // both kinds of setting.
    double get() const { return whole != nullptr ? static_cast<double>(*whole) : *real; }
    // The cast drops any fraction toward zero, so a table row for a whole-numbered setting should
    // give whole figures.
    void set(double value) const {
        if (whole != nullptr) {
            *whole = static_cast<std::int32_t>(value);
        } else {
            *real = value;
        }
    }
};

// These constants hold addresses inside the global `state`, not copies. They keep working across
// `reinstall()` because the same object is read and written each time.
const Setting glider{"glider_index", &state.glider_index, nullptr};
const Setting compensation{"te_compensation", &state.te_compensation, nullptr};
const Setting bug{"bug_percent", &state.bug_percent, nullptr};
const Setting loading{"wing_loading", nullptr, &state.wing_loading};
const Setting maccready{"mc_setting", nullptr, &state.mc_setting};
const Setting safety{"safety_altitude", &state.safety_altitude, nullptr};
const Setting distance{"glide_distance", nullptr, &state.glide_distance};
const Setting wind{"wind_speed", nullptr, &state.wind_speed};
const Setting vario_damp{"vario_damping", &state.vario_damping, nullptr};
const Setting stf_damp{"stf_damping", &state.stf_damping, nullptr};
const Setting range{"range_index", &state.range_index, nullptr};
const Setting auto_speed{"auto_switch_speed", &state.auto_switch_speed, nullptr};

struct Button {
    const char* name;
    Click click;
};
const Button minus{"minus", minus_click};
const Button plus{"plus", plus_click};
const Button fast_minus{"fast minus", fast_minus_click};
const Button fast_plus{"fast plus", fast_plus_click};

// One press and its result: the menu position, the setting's value before, the button, and the
// value expected after.
struct StepCase {
    std::int32_t item;
    // Goes into `state.alt_function`. The same item can step another setting when it is 1: item 4
    // steps `mc_setting` at 0 and `safety_altitude` at 1.
    std::int32_t second_function;
    // Goes into `state.stf_active`. Only the item 8 rows vary it, because there it decides which
    // of the two dampings is stepped.
    std::int32_t stf;
    Setting setting;
    double before;
    Button button;
    double after;
};

// Limits work in two ways here. Safety altitude and the item 5 distance are cut to the limit on a
// fast step: 9995 + 10 gives 9999, and 5 - 10 gives 0. Wing loading is checked before the step and
// not after it, so 49.5 still goes to 50.5 and 30.45 to 29.45, while 50.0 and 30.0 stay. A plain
// plus on the item 5 distance behaves likewise: 998.5 goes to 999.5, but 999.0 stays.
TEST_F(InstrumentTest, EverySettingStepsWithinItsLimits) {
    // The wind rows fit a step of 5 followed by dropping the remainder toward zero: 37.3 + 5 =
    // 42.3 gives 40, 37.3 - 5 = 32.3 gives 30, and -37.3 + 5 = -32.3 gives -30. The item 6
    // distance moves by 1 from 100 up and by 0.1 below, chosen by the value before the press, so
    // 100 goes to 99 and 99 to 98.9; a distance of 0 does not move. Fast buttons take bigger steps
    // only for safety altitude and the item 5 distance.
    const StepCase cases[] = {
        {1, 0, 0, glider, 5, minus, 4},
        {1, 0, 0, glider, 0, minus, 0},
        {1, 0, 0, glider, 22, plus, 23},
        {1, 0, 0, glider, 23, plus, 23},
        {1, 0, 0, glider, 5, fast_plus, 6},
        {1, 1, 0, compensation, 800, minus, 799},
        {1, 1, 0, compensation, 799, minus, 799},
        {1, 1, 0, compensation, 1056, plus, 1056},
        {1, 1, 0, compensation, 1000, fast_minus, 999},
        {2, 0, 0, bug, 0, minus, 0},
        {2, 0, 0, bug, 49, plus, 50},
        {2, 0, 0, bug, 50, fast_plus, 50},
        {3, 0, 0, loading, 45.45, minus, 44.45},
        {3, 0, 0, loading, 30.45, minus, 29.45},
        {3, 0, 0, loading, 30.0, minus, 30.0},
        {3, 0, 0, loading, 49.5, plus, 50.5},
        {3, 0, 0, loading, 50.0, fast_plus, 50.0},
        {3, 0, 0, loading, 25.0, minus, 25.0},
        {3, 0, 0, loading, 25.0, plus, 26.0},
        {4, 0, 0, maccready, 0.1, minus, 0.0},
        {4, 0, 0, maccready, 0.0, minus, 0.0},
        {4, 0, 0, maccready, 1.0, fast_plus, 1.1},
        {4, 0, 0, maccready, 4.0, plus, 4.0},
        {4, 1, 0, safety, 200, minus, 199},
        {4, 1, 0, safety, 200, fast_plus, 210},
        {4, 1, 0, safety, 5, fast_minus, 0},
        {4, 1, 0, safety, 0, fast_minus, 0},
        {4, 1, 0, safety, 9995, fast_plus, 9999},
        {4, 1, 0, safety, 9999, fast_plus, 9999},
        {4, 1, 0, safety, 9999, plus, 9999},
        {5, 0, 0, distance, 20.0, plus, 20.0},
        {5, 0, 0, distance, 20.0, fast_minus, 20.0},
        {5, 1, 0, distance, 20.0, minus, 19.0},
        {5, 1, 0, distance, 0.0, minus, 0.0},
        {5, 1, 0, distance, 0.0, fast_plus, 10.0},
        {5, 1, 0, distance, 5.0, fast_minus, 0.0},
        {5, 1, 0, distance, 995.0, fast_plus, 999.0},
        {5, 1, 0, distance, 999.0, plus, 999.0},
        {5, 1, 0, distance, 998.5, plus, 999.5},
        {6, 0, 0, wind, 0.0, plus, 5.0},
        {6, 0, 0, wind, 118.0, plus, 120.0},
        {6, 0, 0, wind, 120.0, plus, 120.0},
        {6, 0, 0, wind, -120.0, minus, -120.0},
        {6, 0, 0, wind, 37.3, plus, 40.0},
        {6, 0, 0, wind, 37.3, minus, 30.0},
        {6, 0, 0, wind, -37.3, minus, -40.0},
        {6, 0, 0, wind, -37.3, plus, -30.0},
        {6, 0, 0, wind, 150.7, minus, 145.0},
        {6, 0, 0, wind, 150.7, plus, 150.7},
        {6, 0, 0, wind, -137.3, fast_plus, -130.0},
        {6, 1, 0, distance, 100.0, minus, 99.0},
        {6, 1, 0, distance, 99.0, minus, 98.9},
        {6, 1, 0, distance, 99.0, plus, 99.1},
        {6, 1, 0, distance, 150.0, plus, 151.0},
        {6, 1, 0, distance, 150.0, fast_minus, 149.0},
        {6, 1, 0, distance, 1500.0, plus, 1501.0},
        {6, 1, 0, distance, 0.0, plus, 0.0},
        {6, 1, 0, distance, 0.0, minus, 0.0},
        {8, 0, 0, vario_damp, 8, plus, 9},
        {8, 0, 0, vario_damp, 15, plus, 15},
        {8, 0, 0, vario_damp, 0, minus, 0},
        {8, 0, 1, stf_damp, 8, minus, 7},
        {8, 0, 1, stf_damp, 15, fast_plus, 15},
        {9, 0, 0, range, 2, plus, 3},
        {9, 0, 0, range, 3, plus, 3},
        {9, 0, 0, range, 1, minus, 1},
        {10, 0, 0, auto_speed, 110, plus, 115},
        {10, 0, 0, auto_speed, 150, plus, 150},
        {10, 0, 0, auto_speed, 70, fast_minus, 70},
        {10, 0, 0, auto_speed, 75, minus, 70},
    };
    for (const StepCase& c : cases) {
        // Every row starts from the installed defaults, so a value left by one row, such as the
        // wing loading that a glider change rewrites, cannot influence the next.
        reinstall();
        state.menu_item = c.item;
        state.alt_function = c.second_function;
        state.stf_active = c.stf;
        // Item, second function and indication are set directly instead of through the knob and
        // enter, because those presses change other state as well, such as zeroing the distance on
        // item 5.
        c.setting.set(c.before);
        press(c.button.click);
        // The tolerance is for the settings with 0.1 steps: 0.1 has no exact binary form, so 1.0 +
        // 0.1 or 99.0 - 0.1 need not equal the literal in the table bit for bit.
        EXPECT_NEAR(c.setting.get(), c.after, 1e-9)
            << "item " << c.item << (c.second_function != 0 ? " (second function) " : " ") << c.setting.name << " "
            << c.before << ", " << c.button.name;
    }
}

// Both dampings start at 8. Moving one up and then the other down leaves 9 and 7, so a press that
// reached the wrong one, or both, would show.
TEST_F(InstrumentTest, DampingOnItemEightFollowsTheIndicationInForce) {
    state.menu_item = 8;
    state.stf_active = 1;
    press(plus_click);
    EXPECT_EQ(state.stf_damping, 9);
    EXPECT_EQ(state.vario_damping, 8);
    state.stf_active = 0;
    press(minus_click);
    EXPECT_EQ(state.vario_damping, 7);
    EXPECT_EQ(state.stf_damping, 9);
}

TEST_F(InstrumentTest, TemperatureItemAndFinalGlideDisplayHaveNothingToStep) {
    // Item 5 is tested with the second function off, when it shows the distance without letting it
    // be stepped. Item 7 has no setting to step.
    for (std::int32_t item : {5, 7}) {
        reinstall();
        state.menu_item = item;
        // A distance away from 0 leaves room for a step in either direction, so a wrong step down
        // would not be hidden by the lower limit.
        state.glide_distance = 20.0;
        for (Click click : {minus_click, plus_click, fast_minus_click, fast_plus_click}) press(click);
        EXPECT_EQ(state.glide_distance, 20.0) << "item " << item;
        EXPECT_EQ(state.mc_setting, 0.0) << "item " << item;
        EXPECT_EQ(state.wind_speed, 0.0) << "item " << item;
        EXPECT_EQ(state.auto_switch_speed, 110) << "item " << item;
    }
}

TEST_F(InstrumentTest, FortyPlusPressesReachFourMacCreadyAndMinusNeverLeavesAFractionOfATenth) {
    state.menu_item = 4;
    // Forty additions of 0.1 gather rounding error, so the result is compared with a tolerance.
    // The limit has to allow for that error too, or a sum just under 4.0 would let one more press
    // through to 4.1.
    for (int i = 0; i < 40; ++i) press(plus_click);
    EXPECT_NEAR(state.mc_setting, 4.0, 1e-9);
    EXPECT_EQ(menu_text(), "MC    4.0");
    // The value actually reached is kept, not the literal 4.0, so that the next check can be exact
    // despite the gathered error.
    const double at_four = state.mc_setting;
    press(plus_click);
    EXPECT_EQ(state.mc_setting, at_four) << "a forty-first press leaves it";
    // Forty presses cover the way down and five more push against zero. Plain and fast alternate
    // because both move this setting by 0.1.
    for (int i = 0; i < 45; ++i) {
        press(i % 2 == 0 ? minus_click : fast_minus_click);
        // Subtracting 0.1 repeatedly can leave a tiny positive residue where zero is meant. Such a
        // remainder falls between 0 and 0.1 and fails here, as would a last step that stopped
        // short.
        EXPECT_FALSE(state.mc_setting > 0.0 && state.mc_setting < 0.1)
            << "after minus press " << i + 1 << ": " << state.mc_setting;
    }
    // An exact comparison: the end of the way down has to be zero itself, not a value that merely
    // prints as 0.0.
    EXPECT_EQ(state.mc_setting, 0.0);
}

TEST_F(InstrumentTest, FastPlusThreeTimesEntersThirtyKilometres) {
    state.menu_item = 5;
    // Enter is needed first: it sets the second function, without which item 5 ignores the step
    // buttons, and it zeroes the distance, so three steps of 10 give exactly 30.
    press(enter_click);
    for (int i = 0; i < 3; ++i) press(fast_plus_click);
    EXPECT_EQ(state.glide_distance, 30.0);
}

TEST_F(InstrumentTest, GliderChangeFliesTheNewGliderAtItsNominalWingLoading) {
    state.menu_item = 1;
    state.wing_loading = 33.0;  // set by hand
    press(plus_click);
    EXPECT_EQ(state.glider_index, 13);
    // The area is a float widened to double, which differs slightly from the double 10.3. The
    // expected value must be computed the same way, since the comparison is exact.
    EXPECT_EQ(state.wing_loading, 515.0 / static_cast<double>(10.3f));

    // Index 23 is the last glider and index 0 the first. A press against either end changes no
    // index, so the loading set by hand has to survive.
    state.glider_index = 23;
    state.wing_loading = 33.0;
    press(plus_click);
    EXPECT_EQ(state.glider_index, 23);
    EXPECT_EQ(state.wing_loading, 33.0) << "no change of glider at the end of the table, no reset";
    state.glider_index = 0;
    press(minus_click);
    EXPECT_EQ(state.wing_loading, 33.0);
}

TEST_F(InstrumentTest, EveryStepPressTiltsTheRockerEvenAtALimit) {
    struct PressCase {
        Button button;
        std::int32_t rocker;
        std::int32_t fast;
    } const cases[] = {{minus, 1, 0}, {plus, 3, 0}, {fast_minus, 1, 1}, {fast_plus, 3, 1}};
    state.menu_item = 9;
    state.range_index = 3;
    for (const PressCase& c : cases) {
        // Moving the clock on gives every press a second of its own. Otherwise the press time left
        // by the previous row would satisfy the check below.
        host.advance_ms(5'000);
        // Puts the rocker back to neutral by hand, so the tilt seen afterwards comes from this
        // row's press.
        state.step_button = 2;
        press(c.button.click);
        EXPECT_EQ(state.step_button, c.rocker) << c.button.name;
        EXPECT_EQ(state.fast_step, c.fast) << c.button.name;
        EXPECT_EQ(state.step_press_time, contract::seconds_clock()) << c.button.name;
    }
}

TEST_F(InstrumentTest, StepPressesOnTheDistanceItemRestartTheArmingTime) {
    // 7 is only a marker that differs from the clock, so an untouched arming time can be told from
    // a restarted one.
    state.fg_arm_since = 7;
    state.menu_item = 4;
    press(plus_click);
    EXPECT_EQ(state.fg_arm_since, 7) << "other items leave the arming time";
    state.menu_item = 5;  // final-glide display: the press changes nothing, and still restarts the time
    press(minus_click);
    EXPECT_EQ(state.fg_arm_since, contract::seconds_clock());
}

TEST_F(InstrumentTest, RockerReturnsToNeutralAtTheFirstCheckAfterTheSecondOfThePress) {
    // The release compares whole seconds, not elapsed milliseconds. Depending on where in its
    // second the press falls, the rocker stays tilted from 1 ms, as here, up to a full 1000 ms, as
    // in the second half of the test.
    host.set_wall_ms(load_wall_ms + 999);  // the press falls at the end of a calendar second
    press(plus_click);
    step_button_release();
    EXPECT_EQ(state.step_button, 3);
    host.advance_ms(1);
    step_button_release();
    EXPECT_EQ(state.step_button, 2) << "1 ms later the second has changed";

    host.set_wall_ms(load_wall_ms + 5'000);  // a press at the start of a second
    press(minus_click);
    host.advance_ms(999);
    step_button_release();
    EXPECT_EQ(state.step_button, 1);
    // This press falls 999 ms after the first but records the same second, so it does not prolong
    // the tilt beyond the next change of second.
    press(minus_click);  // a further press in the same second keeps it tilted
    host.advance_ms(1);
    step_button_release();
    EXPECT_EQ(state.step_button, 2);
}

TEST_F(InstrumentTest, PowerSwitchStartsTheSequenceAndOffKeepsFinalGlideModeAndWind) {
    // Time has to pass first so that `pause_check_ms` can be seen to take the clock's value; at 0
    // ms a field that was never written could pass.
    host.advance_ms(2'500);
    press(power_on_click);
    EXPECT_EQ(state.power_switch, 2);
    EXPECT_EQ(state.power_on_time, contract::seconds_clock());
    EXPECT_EQ(state.pause_check_ms, 2'500);
    EXPECT_EQ(state.startup_running, 1);
    EXPECT_EQ(state.powered, 1);

    // Every flag is raised first, so that the ones the off switch clears can be told from the ones
    // it leaves alone.
    state.operating = 1;
    state.alt_function = 1;
    state.final_glide_active = 1;
    state.stf_active = 1;
    state.flap_mode = 1;
    state.wind_measuring = 1;
    press(power_on_click);
    EXPECT_EQ(state.operating, 1) << "a second click on the on side restarts the start-up, operation goes on";

    // Off clears the start-up, power, operation and second-function flags. Anything added to the
    // switch must leave the other four as they are, the running wind measurement included.
    press(power_off_click);
    EXPECT_EQ(state.power_switch, 1);
    EXPECT_EQ(state.startup_running, 0);
    EXPECT_EQ(state.powered, 0);
    EXPECT_EQ(state.operating, 0);
    EXPECT_EQ(state.alt_function, 0);
    EXPECT_EQ(state.final_glide_active, 1);
    EXPECT_EQ(state.stf_active, 1);
    EXPECT_EQ(state.flap_mode, 1);
    EXPECT_EQ(state.wind_measuring, 1);
}

TEST_F(InstrumentTest, ModeSwitchPositions) {
    // Two different times make the copy visible: choosing a mode by hand moves `auto_check_now`
    // into `auto_check_last`, while choosing automatic does not.
    state.auto_check_now = 500;
    state.auto_check_last = 100;
    press(mode_stf_click);
    EXPECT_EQ(state.mode_switch, 3);
    EXPECT_EQ(state.stf_active, 1);
    EXPECT_EQ(state.auto_check_last, 500);

    state.auto_check_last = 100;
    press(mode_auto_click);
    EXPECT_EQ(state.mode_switch, 2);
    EXPECT_EQ(state.stf_active, 1) << "automatic keeps the indication until its next decision";
    EXPECT_EQ(state.auto_check_last, 100);

    // `auto_check_last` still holds the 100 set before the automatic position, so reading 500
    // afterwards proves that this press copied the time.
    press(mode_vario_click);
    EXPECT_EQ(state.mode_switch, 1);
    EXPECT_EQ(state.stf_active, 0);
    EXPECT_EQ(state.auto_check_last, 500);
}

TEST_F(InstrumentTest, KnobStopsAtBothEndsAndEveryTurnEndsTheSecondFunction) {
    state.menu_item = 10;
    state.alt_function = 1;
    press(knob_next_click);
    EXPECT_EQ(state.menu_item, 10);
    EXPECT_EQ(state.alt_function, 0);
    // Nine turns lead from item 10 to item 1. The other three press against the stop, where the
    // item must neither wrap round nor fall to 0.
    for (int i = 0; i < 12; ++i) press(knob_previous_click);
    EXPECT_EQ(state.menu_item, 1);
    // The second function is set again at the stop, because a turn that cannot move the item must
    // still clear it.
    state.alt_function = 1;
    press(knob_previous_click);
    EXPECT_EQ(state.menu_item, 1);
    EXPECT_EQ(state.alt_function, 0);
}

// Reference at seconds_clock 1000, measurement started at 1600 with 40 km to
// go, the pilot corrects to 38 km: the glider is 2 km further than counted,
// 2 x 3600 / 600 = 12 km/h of tailwind.
TEST_F(InstrumentTest, TurningTheKnobOffTheWindItemEndsTheMeasurement) {
    // Both directions are run because leaving item 6 either way must end the measurement before
    // the item changes.
    for (Click turn : {knob_next_click, knob_previous_click}) {
        reinstall();
        state.wind_ref_time = 1000;
        host.set_wall_ms(1'600'000);
        state.menu_item = 6;
        state.glide_distance = 40.0;
        press(enter_click);
        ASSERT_EQ(state.wind_measuring, 1);
        // Below 100 km a press on this item takes off 0.1 km, so twenty presses make the 2 km
        // correction.
        for (int i = 0; i < 20; ++i) press(minus_click);
        EXPECT_NEAR(state.glide_distance, 38.0, 1e-9);
        // The turn comes 100 s after the start and must not enter the result: dividing by 700 s
        // instead of 600 s would give about 10.3 km/h, not 12.
        host.set_wall_ms(1'700'000);
        press(turn);
        EXPECT_NEAR(state.wind_speed, 12.0, 1e-9);
        // The start of the finished measurement becomes the reference for the next one, so the
        // next interval runs from 1600 and not from the turn at 1700.
        EXPECT_EQ(state.wind_ref_time, 1600);
        EXPECT_EQ(state.wind_measuring, 0);
        EXPECT_EQ(state.alt_function, 0);
        EXPECT_EQ(state.menu_item, turn == knob_next_click ? 7 : 5);
    }
}

TEST_F(InstrumentTest, ReachingTheWindItemWithTheSecondFunctionSetEndsNoMeasurement) {
    state.wind_ref_time = 1000;
    // A wind other than zero and a known reference time are planted because ending a measurement
    // would overwrite both.
    state.wind_speed = 5.0;
    state.menu_item = 7;
    press(enter_click);
    ASSERT_EQ(state.alt_function, 1);
    // What counts is the item being left, not the one reached: the knob leaves item 7 with the
    // second function set, and nothing has been measured.
    press(knob_previous_click);
    EXPECT_EQ(state.menu_item, 6);
    EXPECT_EQ(state.wind_ref_time, 1000);
    EXPECT_EQ(state.wind_speed, 5.0);
    // from item 4 with the second function set, turning to 5 ends nothing either
    state.menu_item = 4;
    state.alt_function = 1;
    press(knob_next_click);
    EXPECT_EQ(state.wind_ref_time, 1000);
}

TEST_F(InstrumentTest, EnterOnTheDistanceItemStartsAnEntryFromZeroAndEndsFinalGlide) {
    state.menu_item = 5;
    state.glide_distance = 45.0;
    state.final_glide_active = 1;
    // Moves the clock away from the moment of installation, so that a restarted arming time cannot
    // be confused with an old one.
    host.advance_ms(3'000);
    press(enter_click);
    EXPECT_EQ(state.glide_distance, 0.0);
    EXPECT_EQ(state.final_glide_active, 0);
    EXPECT_EQ(state.alt_function, 1);
    EXPECT_EQ(state.fg_arm_since, contract::seconds_clock());

    // With 10 km entered, a second enter that began the entry again would be seen as a distance
    // back at 0.
    press(fast_plus_click);
    host.advance_ms(3'000);
    press(enter_click);
    EXPECT_EQ(state.glide_distance, 10.0) << "a second press changes nothing";
    EXPECT_EQ(state.alt_function, 1);
    EXPECT_EQ(state.fg_arm_since, contract::seconds_clock() - 3) << "the last distance press, not the second enter";
}

TEST_F(InstrumentTest, EnterOnTheWindItemStartsAndEndsAMeasurement) {
    state.menu_item = 6;
    state.glide_distance = 40.0;
    press(enter_click);
    EXPECT_EQ(state.wind_start_distance, 40.0);
    EXPECT_EQ(state.wind_start_time, contract::seconds_clock());
    EXPECT_EQ(state.alt_function, 1);
    EXPECT_EQ(state.wind_measuring, 1);
    // Time passes but the distance is left alone. The correction is then 0 km, and 0 divided by
    // any interval gives no wind.
    host.advance_ms(60'000);
    press(enter_click);
    EXPECT_EQ(state.wind_speed, 0.0) << "no correction, no wind";
    // The reference moves on to the start of this measurement even though the computed wind is
    // zero.
    EXPECT_EQ(state.wind_ref_time, state.wind_start_time);
    EXPECT_EQ(state.alt_function, 0);
    EXPECT_EQ(state.wind_measuring, 0);
}

TEST_F(InstrumentTest, EnterTogglesFlapModeOnItemTenAndTheSecondFunctionElsewhere) {
    state.menu_item = 10;
    press(enter_click);
    EXPECT_EQ(state.flap_mode, 1);
    EXPECT_EQ(state.alt_function, 0);
    press(enter_click);
    EXPECT_EQ(state.flap_mode, 0);
    // Items 5 and 6 are left out because enter does more there than toggle: it starts a distance
    // entry on 5 and a measurement on 6.
    for (std::int32_t item : {1, 2, 3, 4, 7, 8, 9}) {
        state.menu_item = item;
        state.alt_function = 0;
        press(enter_click);
        EXPECT_EQ(state.alt_function, 1) << "item " << item;
        press(enter_click);
        EXPECT_EQ(state.alt_function, 0) << "item " << item;
        EXPECT_EQ(state.flap_mode, 0) << "item " << item;
    }
}

TEST_F(InstrumentTest, ControlImagesFollowTheirSwitches) {
    // Each image is its switch position less one: power 1 and 2 give 0 and 1, while mode and
    // rocker 1 to 3 give 0 to 2. The null argument shows that the value comes from `state` alone.
    EXPECT_EQ(power_switch_image(nullptr), 0.0);
    press(power_on_click);
    EXPECT_EQ(power_switch_image(nullptr), 1.0);
    // After installation the mode switch stands at automatic, position 2, so its image is 1 before
    // anyone touches it.
    EXPECT_EQ(mode_switch_image(nullptr), 1.0);
    press(mode_vario_click);
    EXPECT_EQ(mode_switch_image(nullptr), 0.0);
    press(mode_stf_click);
    EXPECT_EQ(mode_switch_image(nullptr), 2.0);
    EXPECT_EQ(step_button_image(nullptr), 1.0);
    press(minus_click);
    EXPECT_EQ(step_button_image(nullptr), 0.0);
    press(plus_click);
    EXPECT_EQ(step_button_image(nullptr), 2.0);
}

TEST_F(InstrumentTest, KnobMarkTurnsThirtySixDegreesPerItemWithItemFiveAtTwelve) {
    for (std::int32_t item = 1; item <= 10; ++item) {
        state.menu_item = item;
        const double angle = knob_angle(nullptr);
        EXPECT_EQ(angle, item * 36.0 - 270.0) << "item " << item;
        // `fmod` keeps the sign of its first operand, so two full turns are added to make it
        // positive. Item 1 gives -234 + 720 = 486, which leaves 126.
        const double from_three_oclock = std::fmod(angle + 720.0, 360.0);
        // Counted clockwise from three o'clock, twelve o'clock is 270, the entry for item 5. The
        // list passes 360 between items 7 and 8: 342 + 36 = 378, which is 18.
        const double expected[] = {126, 162, 198, 234, 270, 306, 342, 18, 54, 90};
        EXPECT_EQ(from_three_oclock, expected[item - 1]) << "item " << item;
    }
    state.menu_item = 1;
    EXPECT_EQ(knob_angle(nullptr), -234.0);
    state.menu_item = 5;
    EXPECT_EQ(knob_angle(nullptr), -90.0);
    state.menu_item = 10;
    EXPECT_EQ(knob_angle(nullptr), 90.0);
}

}  // namespace
