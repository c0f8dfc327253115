// The display: the start-up sequence on the first line with its whole-second
// timing, every menu text, the average-climb line and its trend, the dial's
// indicators, and texts that never run past the host's buffers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "tests/zendavar/instrument_fixture.h"
#include "zendavar/indicator_icons.h"
#include "zendavar/vario_state.h"

namespace {

using namespace zendavar;
using zendavar_test::InstrumentTest;

// ---------------------------------------------------------------- start-up

TEST_F(InstrumentTest, StartUpGreetsNamesTheGliderAndOperatesAfterFifteenWholeSeconds) {
    // The display goes by the difference in whole calendar seconds since the press. Starting
    // exactly on a second makes that difference match the elapsed time, so the texts change at
    // 2.000 s and 4.000 s.
    press(power_on_click);  // at the start of a calendar second
    EXPECT_EQ(line1(), "NL  FS98E");
    host.advance_ms(1'999);
    EXPECT_EQ(line1(), "NL  FS98E");
    host.advance_ms(1);
    EXPECT_EQ(line1(), "DG300  40");
    host.advance_ms(1'999);
    EXPECT_EQ(line1(), "DG300  40");
    host.advance_ms(1);
    EXPECT_EQ(line1(), "MC    0.0");
    EXPECT_EQ(state.startup_running, 1);
    host.advance_ms(11'999);  // 15.999 s: 15 whole seconds
    // Called for its effect, not its text: the start-up moves on only when the first line is
    // updated, so the flags below mean nothing without this call.
    line1();
    EXPECT_EQ(state.operating, 0);
    EXPECT_EQ(state.startup_running, 1);
    host.advance_ms(1);
    EXPECT_EQ(line1(), "MC    0.0");
    EXPECT_EQ(state.operating, 1);
    EXPECT_EQ(state.startup_running, 0);
}

TEST_F(InstrumentTest, GreetingLastsJustOverASecondWhenTheCalendarSecondIsAboutToChange) {
    // Pressing 999 ms into a second makes the difference reach 2 after only 1001 ms. At 1000 ms
    // the clock stands at 999 ms of the next second and the difference is still 1.
    host.set_wall_ms(load_wall_ms + 999);
    press(power_on_click);
    host.advance_ms(1'000);
    EXPECT_EQ(line1(), "NL  FS98E");
    host.advance_ms(1);
    EXPECT_EQ(line1(), "DG300  40");
}

TEST_F(InstrumentTest, StartUpNamesTheSelectedGlider) {
    // The index has to be set before the name appears, because the text is taken from the current
    // selection two seconds after the press.
    state.glider_index = 9;
    press(power_on_click);
    host.advance_ms(2'000);
    EXPECT_EQ(line1(), "C.Libelle");
}

TEST_F(InstrumentTest, FromTheFourSecondPointEveryUpdateResetsTheWingLoading) {
    press(power_on_click);
    // Set after the power-on press and away from the nominal value, so that the first reset at
    // four seconds can be seen.
    state.wing_loading = 33.0;
    host.advance_ms(3'999);
    line1();
    EXPECT_EQ(state.wing_loading, 33.0) << "not during the greeting and the name";
    host.advance_ms(1);
    line1();
    // 411 divided by 10.3 is about 39.9, which the glider text rounds to 40. The float is widened
    // as in the glider table, since the comparison is exact.
    const double nominal = 411.0 / static_cast<double>(10.3f);
    EXPECT_EQ(state.wing_loading, nominal);
    state.wing_loading = 33.0;  // a step by hand before operation does not last
    host.advance_ms(5'000);
    line1();
    EXPECT_EQ(state.wing_loading, nominal);
    // 4 + 5 + 8 = 17 s, past the 16th second at which operation begins. That update is the last
    // one to reset the loading.
    host.advance_ms(8'000);
    line1();
    ASSERT_EQ(state.operating, 1);
    state.wing_loading = 33.0;
    line1();
    EXPECT_EQ(state.wing_loading, 33.0) << "in operation a hand-set value holds";
}

TEST_F(InstrumentTest, NeitherFinalGlideArmingNorRockerReleaseRunInTheFirstFourSeconds) {
    state.airspeed_kmh = 120.0;
    // With an arming time of 0 and 120 km/h the conditions for final glide are already met, so
    // only the start-up sequence holds it back.
    state.fg_arm_since = 0;  // long ago: the first checked frame arms
    press(power_on_click);
    press(plus_click);
    // Without the start-up the rocker would have returned at the change of second after the press.
    // Here neither check has run yet, one millisecond before the limit.
    host.advance_ms(3'999);
    line1();
    EXPECT_EQ(state.final_glide_active, 0);
    EXPECT_EQ(state.step_button, 3) << "a rocker pressed now stays tilted until the four-second point";
    host.advance_ms(1);
    line1();
    EXPECT_EQ(state.final_glide_active, 1);
    EXPECT_EQ(state.step_button, 2);
}

TEST_F(InstrumentTest, OffTheFirstLineIsEmptyAndTheRockerStillReturns) {
    // The instrument is never switched on in this test; the step button works all the same and
    // leaves a tilted rocker to be released.
    press(plus_click);
    host.advance_ms(1'000);
    state.airspeed_kmh = 120.0;
    EXPECT_EQ(line1(), "");
    EXPECT_EQ(state.step_button, 2);
    EXPECT_EQ(state.final_glide_active, 0) << "no arming while off";
}

TEST_F(InstrumentTest, SecondPowerOnWhileOperatingShowsTheStartUpAgainWhileLineTwoWorks) {
    power_on_and_operate();
    // `te_vario` holds metres per second times 256, so 256 is a climb of 1.0 m/s.
    state.te_vario = 256.0;
    host.advance_ms(101);
    EXPECT_EQ(line2(), " 0.0");  // first sample: 2 x 1.0 / 320
    press(power_on_click);
    EXPECT_EQ(line1(), "NL  FS98E");
    EXPECT_EQ(dial_face_value(nullptr), 0.0);
    EXPECT_EQ(range_icon_value(nullptr), 2.0);
    host.advance_ms(101);
    line2();
    // The first sample of a 1.0 m/s climb gave 2/320 and the next adds one more 320th. The sum was
    // therefore carried on, not restarted, by the second click.
    EXPECT_EQ(state.last_climb_average, 3.0f / 320.0f) << "line 2 keeps sampling";
}

TEST_F(InstrumentTest, TextLinesReturnTheirSourceValue) {
    char text[16];
    // The size passed includes the terminating NUL, hence the + 1. The updates hand the source's
    // value back unchanged, whatever text they write.
    EXPECT_EQ(lcd_line1_update(&line_source, text, zendavar::line1_max_chars + 1), 42.0);
    EXPECT_EQ(lcd_line2_update(&line_source, text, zendavar::line2_max_chars + 1), 42.0);
}

// ---------------------------------------------------------------- menu texts

struct MenuCase {
    // The expected text is compared in full, padding included, so spaces inside it count.
    const char* shown;
    // Lambdas without captures convert to plain function pointers, which is enough because they
    // change only the global `state`.
    void (*set)();
};

TEST_F(InstrumentTest, EveryMenuItemShowsItsLabelAndValue) {
    // The distance loses its decimal from 100 km on, and the layout is chosen before rounding:
    // 99.95 still takes the layout for short distances, but rounds to 100 and is shown without a
    // decimal. The wind is fitted to five places after rounding: 9.96 becomes +10.0, and 99.96
    // becomes 100.0, which leaves no place for the plus sign. Temperatures are stored divided by
    // 256 and shown between -99 and 99.
    const MenuCase cases[] = {
        {"DG300  40", [] { state.menu_item = 1; }},
        {"Ventus 2C", [] { state.menu_item = 1, state.glider_index = 23; }},
        {"CS  100.0", [] { state.menu_item = 1, state.alt_function = 1; }},
        {"CS   80.0", [] { state.menu_item = 1, state.alt_function = 1, state.te_compensation = 800; }},
        {"CS  105.6", [] { state.menu_item = 1, state.alt_function = 1, state.te_compensation = 1056; }},
        {"DUSE", [] { state.menu_item = 1, state.alt_function = 1, state.te_compensation = 799; }},
        {"MPOL    0", [] { state.menu_item = 2; }},
        {"MPOL  -10", [] { state.menu_item = 2, state.bug_percent = 10; }},
        {"FBL 45 KP", [] { state.menu_item = 3, state.wing_loading = 45.45; }},
        {"FBL 40 KP", [] { state.menu_item = 3, state.wing_loading = 39.90291; }},
        {"MC    1.5", [] { state.menu_item = 4, state.mc_setting = 1.5; }},
        {"AN    200", [] { state.menu_item = 4, state.alt_function = 1; }},
        {"AN   9999", [] { state.menu_item = 4, state.alt_function = 1, state.safety_altitude = 9999; }},
        {"DIST 45.0", [] { state.menu_item = 5, state.glide_distance = 45.0; }},
        {"DIST 99.9", [] { state.menu_item = 5, state.glide_distance = 99.9; }},
        {"DIST  150", [] { state.menu_item = 5, state.glide_distance = 150.0; }},
        {" 850 45.0", [] { state.menu_item = 5, state.final_glide_active = 1, state.required_altitude = 850, state.glide_distance = 45.0; }},
        {"9999 50.0", [] { state.menu_item = 5, state.final_glide_active = 1, state.required_altitude = 12345, state.glide_distance = 50.0; }},
        {"12345 150", [] { state.menu_item = 5, state.final_glide_active = 1, state.required_altitude = 12345, state.glide_distance = 150.0; }},
        {" 850 99.9", [] { state.menu_item = 5, state.final_glide_active = 1, state.required_altitude = 850, state.glide_distance = 99.9; }},
        {"  850 100", [] { state.menu_item = 5, state.final_glide_active = 1, state.required_altitude = 850, state.glide_distance = 100.0; }},
        {" 1250 150", [] { state.menu_item = 5, state.final_glide_active = 1, state.required_altitude = 1250, state.glide_distance = 150.0; }},
        {"99999 150", [] { state.menu_item = 5, state.final_glide_active = 1, state.required_altitude = 123456, state.glide_distance = 150.0; }},
        {" 850  100", [] { state.menu_item = 5, state.final_glide_active = 1, state.required_altitude = 850, state.glide_distance = 99.95; }},
        {"WIND  0.0", [] { state.menu_item = 6; }},
        {"WIND +5.0", [] { state.menu_item = 6, state.wind_speed = 5.0; }},
        {"WIND+25.0", [] { state.menu_item = 6, state.wind_speed = 25.0; }},
        {"WIND+10.0", [] { state.menu_item = 6, state.wind_speed = 9.96; }},
        {"WIND100.0", [] { state.menu_item = 6, state.wind_speed = 99.96; }},
        {"WIND +120", [] { state.menu_item = 6, state.wind_speed = 120.0; }},
        {"WIND -5.0", [] { state.menu_item = 6, state.wind_speed = -5.0; }},
        {"WIND-25.0", [] { state.menu_item = 6, state.wind_speed = -25.0; }},
        {"WIND -120", [] { state.menu_item = 6, state.wind_speed = -120.0; }},
        {"WIND -100", [] { state.menu_item = 6, state.wind_speed = -100.0; }},
        {"DIST 98.9", [] { state.menu_item = 6, state.alt_function = 1, state.glide_distance = 98.9; }},
        {"DIST 1000", [] { state.menu_item = 6, state.alt_function = 1, state.glide_distance = 1000.0; }},
        {" 15C 12.5", [] { state.menu_item = 7, state.temperature_var.value.as_double = 15.0 / 256.0; }},
        {" 99C 12.5", [] { state.menu_item = 7, state.temperature_var.value.as_double = 150.0 / 256.0; }},
        {"-99C 12.5", [] { state.menu_item = 7, state.temperature_var.value.as_double = -120.0 / 256.0; }},
        {"D-VAR  08", [] { state.menu_item = 8; }},
        {"D-VAR  15", [] { state.menu_item = 8, state.vario_damping = 15; }},
        {"D-SG   08", [] { state.menu_item = 8, state.stf_active = 1; }},
        {"BER   2.5", [] { state.menu_item = 9, state.range_index = 1; }},
        {"BER   5.0", [] { state.menu_item = 9; }},
        {"BER  10.0", [] { state.menu_item = 9, state.range_index = 3; }},
        {"AUTO  110", [] { state.menu_item = 10; }},
        {"AUTO   70", [] { state.menu_item = 10, state.auto_switch_speed = 70; }},
        {"W-KLAPPE", [] { state.menu_item = 10, state.flap_mode = 1, state.auto_switch_speed = 150; }},
    };
    // Each row relies on the defaults for whatever it does not set, such as range 2 for "BER
    // 5.0", so the instrument is reinstalled before the row's values go in.
    for (const MenuCase& c : cases) {
        reinstall();
        c.set();
        // the temperature is read from the host at the update
        host.set(contract::token::outside_temperature_256, state.temperature_var.value.as_double);
        EXPECT_EQ(menu_text(), c.shown);
    }
}

// Figures wider than their places: the distance saturates at 9999 km and the
// wind at 99999 / -9999 km/h, so the line keeps its label in nine characters.
TEST_F(InstrumentTest, FiguresTooWideForTheLineSaturate) {
    // The limits follow from the places available. "WIND" leaves five, so 99999 fits, while a
    // minus sign takes one place and allows only 9999. With final glide the altitude takes five
    // places and the distance four, which fills all nine without a gap.
    const MenuCase cases[] = {
        {"DIST 9999", [] { state.menu_item = 6, state.alt_function = 1, state.glide_distance = 12345.0; }},
        {"DIST 9999", [] { state.menu_item = 5, state.glide_distance = 1e300; }},
        {"999999999", [] { state.menu_item = 5, state.final_glide_active = 1, state.required_altitude = 99999, state.glide_distance = 20000.0; }},
        {"WIND99999", [] { state.menu_item = 6, state.wind_speed = 123456.0; }},
        {"WIND-9999", [] { state.menu_item = 6, state.wind_speed = -12345.0; }},
        {"WIND+9999", [] { state.menu_item = 6, state.wind_speed = 9999.0; }},
    };
    for (const MenuCase& c : cases) {
        reinstall();
        c.set();
        EXPECT_EQ(menu_text(), c.shown);
    }
}

// Whatever the values, the first line writes at most its 9 characters and the
// NUL into the host's buffer: anything still too long is cut at the end of the
// line. (Every text read in these tests checks the bytes beyond the buffer.)
TEST_F(InstrumentTest, TextsNeverRunPastTheHostsBuffer) {
    // The first two rows are cut: "-nanC 12.5" has ten characters and loses its last, and
    // -2147483648 keeps only its first nine. The very large negative wind is limited beforehand
    // and so needs no cut.
    const MenuCase cases[] = {
        {"-nanC 12.", [] { state.menu_item = 7, state.temperature_var.value.as_double = -std::numeric_limits<double>::quiet_NaN(); }},
        {"-21474836", [] { state.menu_item = 5, state.final_glide_active = 1, state.required_altitude = INT32_MIN, state.glide_distance = 5.0; }},
        {"DIST -150", [] { state.menu_item = 5, state.glide_distance = -150.0; }},
        {"WIND-9999", [] { state.menu_item = 6, state.wind_speed = -1e300; }},
    };
    for (const MenuCase& c : cases) {
        reinstall();
        c.set();
        host.set(contract::token::outside_temperature_256, state.temperature_var.value.as_double);
        EXPECT_EQ(menu_text(), c.shown);
    }
}

// ---------------------------------------------------------------- line 2

class ClimbLine : public InstrumentTest {
protected:
    // The base class is constructed first, so the instrument can already be operated here. This
    // would fail if the base did its setting up in `SetUp()`, which GoogleTest calls only after
    // the constructors.
    ClimbLine() { power_on_and_operate(); }

    // `count` samples of a steady climb in m/s, each 101 ms after the last.
    std::string climb_for(double climb_mps, int count) {
        // Converts metres per second to the stored unit, 256 to the metre per second.
        state.te_vario = climb_mps * 256.0;
        std::string shown;
        for (int i = 0; i < count; ++i) {
            // 101 ms is the shortest step that counts, because a sample needs more than 100 ms
            // since the last one. Each pass therefore takes exactly one sample.
            host.advance_ms(101);
            shown = line2();
        }
        // Returns the text after the last sample; with a count of 0 it would be empty.
        return shown;
    }
};

TEST_F(ClimbLine, SteadyClimbReadsThreeHundredNineteenThreeHundredTwentieths) {
    // 319/320 is 0.996875, which rounds to 1.0 on the display. The full climb is never quite
    // reached, however long it lasts.
    EXPECT_EQ(climb_for(1.0, 320), " 1.0");
    EXPECT_EQ(state.last_climb_average, 319.0f / 320.0f);
    // Another 320 samples push out everything from the earlier climb: 319 x -0.5 = -159.5, with
    // nothing left of the 1.0 m/s.
    EXPECT_EQ(climb_for(-0.5, 320), "-0.5");
    EXPECT_EQ(state.last_climb_average, -159.5f / 320.0f);
}

TEST_F(ClimbLine, SamplesOnlyOnceMoreThanAHundredMillisecondsHavePassed) {
    state.te_vario = 2.0 * 256.0;
    host.advance_ms(100);
    EXPECT_EQ(line2(), "") << "operation began with an empty line and no sample yet";
    host.advance_ms(1);
    EXPECT_EQ(line2(), " 0.0");
    // The first sample counts twice: 2 x 2.0 / 320 = 0.0125, which still prints as 0.0.
    EXPECT_EQ(state.last_climb_average, 4.0f / 320.0f);
    // The 100 ms run from the sample just taken, so this update falls exactly on the limit and
    // takes none.
    host.advance_ms(100);
    line2();
    EXPECT_EQ(state.last_climb_average, 4.0f / 320.0f) << "no second sample at 100 ms";
}

TEST_F(ClimbLine, TrendIsBlankUntilTheFirstChangeAfterInstall) {
    // A climb of zero leaves the average at 0, so no direction has been set yet and the trend
    // keeps its blank value, 2.
    climb_for(0.0, 3);
    EXPECT_EQ(state.trend_value, 2);
    climb_for(2.0, 1);
    EXPECT_EQ(state.trend_value, 1);
}

TEST_F(ClimbLine, TrendKeepsTheDirectionOfTheLastChangeBeyondTheDeadBand) {
    // 400 samples are more than the 320 needed to replace all earlier values, so the average
    // stands still from here on.
    climb_for(2.0, 400);  // settled: every further sample gives the same average
    const double settled = state.last_climb_average;
    EXPECT_EQ(state.trend_value, 1) << "the arrow keeps the direction of the last change";
    struct Case {
        double previous_minus_settled;
        std::int32_t trend;
    } const cases[] = {{+0.00005, 1}, {+0.0002, 3}, {-0.00005, 3}, {-0.0002, 1}, {0.0, 1}};
    for (const Case& c : cases) {
        // Only the remembered average is moved. The samples stay as they are, so the next one
        // gives the settled value again and the difference is exactly the row's figure.
        state.last_climb_average = settled + c.previous_minus_settled;
        climb_for(2.0, 1);
        EXPECT_EQ(state.trend_value, c.trend) << "previous average " << c.previous_minus_settled << " from the new one";
        // The two flags exclude each other once a direction is known, and they keep it through
        // changes inside the dead band.
        EXPECT_EQ(state.trend_rising + state.trend_falling, 1);
    }
}

TEST_F(ClimbLine, AveragesTooWideForFourPlacesLoseTheirDecimal) {
    // Each figure is 319/320 of the climb, rounded. -12 gives -11.96, and "-12.0" needs five
    // places, so the decimal goes. 99.9 gives 99.59 and still fits as 99.6. -2000 and 20000 give
    // about -1994 and 19938, which stop at -999 and 9999.
    EXPECT_EQ(climb_for(-12.0, 320), " -12");
    EXPECT_EQ(climb_for(150.0, 320), " 150");
    EXPECT_EQ(climb_for(-9.9, 320), "-9.9");
    EXPECT_EQ(climb_for(99.9, 320), "99.6");
    EXPECT_EQ(climb_for(-2000.0, 320), "-999");
    EXPECT_EQ(climb_for(20000.0, 320), "9999");
}

TEST_F(InstrumentTest, LineTwoIsEmptyUntilOperationAndFollowsTheClockMeanwhile) {
    press(power_on_click);
    state.te_vario = 256.0;
    for (int frame = 0; frame < 160; ++frame) {  // 16 s of frames
        host.advance_ms(100);
        EXPECT_EQ(line2(), "");
        // Out of operation the sample time is carried along with the clock. Otherwise the first
        // update in operation would find the whole start-up as elapsed time and sample at once.
        EXPECT_EQ(state.climb_sample_ms, contract::ms_clock());
        line1();
    }
    ASSERT_EQ(state.operating, 1);
    host.advance_ms(100);
    EXPECT_EQ(line2(), "") << "the first sample comes more than 100 ms after the last frame out of operation";
    host.advance_ms(1);
    EXPECT_EQ(line2(), " 0.0");
}

TEST_F(InstrumentTest, LineTwoShowsNothingOnceOperationStops) {
    power_on_and_operate();
    state.te_vario = 256.0;
    // One sample is taken first, so that a text exists which the off switch must make disappear.
    host.advance_ms(101);
    line2();
    press(power_off_click);
    EXPECT_EQ(line2(), "");
}

// ---------------------------------------------------------------- indicators

TEST_F(InstrumentTest, DialFaceShowsFromTheFirstStartUpMomentOn) {
    // -1 hides the dial and 0 shows it. It follows power and not operation, so it appears with the
    // first click.
    EXPECT_EQ(dial_face_value(nullptr), -1.0);
    press(power_on_click);
    EXPECT_EQ(dial_face_value(nullptr), 0.0);
    host.advance_ms(16'000);
    // The update that ends the start-up. The dial must not go out when `startup_running` falls to
    // 0.
    line1();
    ASSERT_EQ(state.startup_running, 0);
    EXPECT_EQ(dial_face_value(nullptr), 0.0);
    press(power_off_click);
    EXPECT_EQ(dial_face_value(nullptr), -1.0);
}

TEST_F(InstrumentTest, IndicatorsAreBlankDuringTheFirstStartUpAndLiveInOperation) {
    press(power_on_click);
    // A trend is planted so that the blank icon below comes from the instrument not operating and
    // not from a missing trend.
    state.trend_value = 3;
    EXPECT_EQ(mode_icon_value(nullptr), 0.0);
    EXPECT_EQ(trend_icon_value(nullptr), 0.0);
    EXPECT_EQ(range_icon_value(nullptr), 0.0);
    // 16 whole seconds and one update of the first line put the instrument into operation, after
    // which the same three calls return live values.
    host.advance_ms(16'000);
    line1();
    ASSERT_EQ(state.operating, 1);
    EXPECT_EQ(mode_icon_value(nullptr), 1.0);
    state.stf_active = 1;
    EXPECT_EQ(mode_icon_value(nullptr), 2.0);
    for (std::int32_t range : {1, 2, 3}) {
        state.range_index = range;
        EXPECT_EQ(range_icon_value(nullptr), static_cast<double>(range));
    }
    // Set again by hand because no climb has been sampled here, and the icon shows `trend_value`
    // as it stands during operation.
    state.trend_value = 3;
    EXPECT_EQ(trend_icon_value(nullptr), 3.0);
    press(power_off_click);
    // Reading the icon also writes: out of operation it sets `trend_value` to 0. The check of the
    // field below therefore has to come after this call.
    EXPECT_EQ(trend_icon_value(nullptr), 0.0) << "the trend falls back to blank at the first update after operation";
    EXPECT_EQ(state.trend_value, 0);
}

}  // namespace
