// The vario needle's cycle: its timing, the pause freeze, the total-energy
// climb and its averaging, range and limits, visibility, the at-rest
// switch-off, and the defaults every install sets.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "contract/gauge_clock.h"
#include "contract/numeric.h"
#include "tests/zendavar/vario_test_fixture.h"
#include "zendavar/defaults.h"
#include "zendavar/polars.h"
#include "zendavar/vario_cycle.h"

namespace {

using namespace zendavar;
using zendavar_test::VarioTest;
namespace token = zendavar_test::token;

constexpr double inf = std::numeric_limits<double>::infinity();
// std::nan is not a constexpr function, so this one is const where inf can be constexpr. A NaN
// compares unequal to everything, itself included, so the tests below check the integers made from
// it and not the NaN itself.
const double nan = std::nan("");

using VarioCycle = VarioTest;

// The vertical speed is read once per cycle, so the growth of its read count tells whether a cycle
// ran, without looking into the timer. The limit is strict: a gap of 100 ms gives no read, 101 ms
// gives one.
TEST_F(VarioCycle, RunsOnlyOnceMoreThan100msHavePassed) {
    struct Case {
        std::int64_t gap_ms;
        bool runs;
    } const cases[] = {{99, false}, {100, false}, {101, true}, {250, true}};
    for (const Case& c : cases) {
        // Every row needs this: a 1000 ms gap is sure to start a cycle, so the gap under test is
        // counted from here and not from whatever the previous row left on the timer.
        frame_after(1000);  // a cycle: the timer starts here
        const int reads_before = host.reads_of(token::vertical_speed_256);
        frame_after(c.gap_ms);
        EXPECT_EQ(host.reads_of(token::vertical_speed_256) - reads_before, c.runs ? 1 : 0) << "gap " << c.gap_ms << " ms";
    }
}

TEST_F(VarioCycle, TimingHoldsAcrossTheWrapOfTheMillisecondClock) {
    // 24.8 days after load ms_clock passes from INT32_MAX to INT32_MIN.
    host.set_wall_ms(load_wall_ms + INT32_MAX - 50);
    // The clock stands 50 ms before INT32_MAX here, and this frame's cycle starts the timer. The
    // 100 ms that follow end 50 ms past the limit, a negative reading, but are still one short of
    // a cycle.
    frame_after(0);
    ASSERT_GT(contract::ms_clock(), 0);
    frame_after(100);
    ASSERT_LT(contract::ms_clock(), 0);
    const int reads_before = host.reads_of(token::vertical_speed_256);
    frame_after(1);
    EXPECT_EQ(host.reads_of(token::vertical_speed_256), reads_before + 1);
    // The interval is exactly 101 ms although it starts at a positive reading and ends at a
    // negative one. A plain comparison of the two readings, without wrapping arithmetic, would see
    // time run backwards and hold the needle still.
    EXPECT_EQ(state.elapsed_ms, 101.0);
    // The pause check has its own timer and needs more than 1000 ms, so this gap makes it due on
    // the far side of the wrap. Its stored time must then equal the new, negative clock reading.
    frame_after(1001);
    EXPECT_EQ(state.frozen, 0);
    EXPECT_EQ(state.pause_check_ms, contract::ms_clock());
}

// Reads are counted because each one is a call to the host in every cycle. The flap and rate
// readings belong to modes that are off here, and must cost nothing until they are switched on.
TEST_F(VarioCycle, ReadsVerticalSpeedAirspeedAndAtRestOnEveryCycleAndNothingElse) {
    cycles(3);
    EXPECT_EQ(host.reads_of(token::vertical_speed_256), 3);
    EXPECT_EQ(host.reads_of(token::airspeed_kt), 3);
    EXPECT_EQ(host.reads_of(token::at_rest), 3);
    EXPECT_EQ(host.reads_of(token::flap_position), 0);         // flap mode is off
    EXPECT_EQ(host.reads_of(token::rate_factor), 0);  // final glide is off
}

using PauseCheck = VarioTest;

// The check restarts its timer when it reads. Read one comes at 1001 ms; the frames at 2000 and
// 2001 ms are 999 and 1000 ms later and read nothing; the frame at 2002 ms is 1001 ms later and
// makes read two.
TEST_F(PauseCheck, ReadsTheTickCounterOnceMoreThanASecondHasPassed) {
    struct Step {
        std::int64_t advance_ms;
        int tick_reads;
    } const steps[] = {{1000, 0}, {1, 1}, {999, 1}, {1, 1}, {1, 2}};
    for (const Step& s : steps) {
        frame_after(s.advance_ms);
        EXPECT_EQ(host.reads_of(token::tick_counter), s.tick_reads) << "at ms_clock " << contract::ms_clock();
    }
}

TEST_F(PauseCheck, StandingSimulationFreezesTheNeedleUnlimitedUntilTheTicksMoveAgain) {
    state.powered = 1;
    state.range_index = 1;
    host.set(token::vertical_speed_256, 768.0);  // 3 m/s, settles at 756, shown doubled
    // One hundred cycles outlast the 65-sample window, so the average is steady before the pause:
    // 64 x 768 / 65 = 756, and range 1 doubles it to 1512. That lies beyond the 1280 end stop,
    // which lets stored and returned value be told apart.
    cycles(100);
    ASSERT_EQ(state.needle_value, 1512.0);
    ASSERT_EQ(frame_after(110), 1280.0);

    // The simulation stops: the next check that sees the same tick freezes.
    for (int i = 0; i < 20 && state.frozen == 0; ++i) {
        // The false leaves the tick counter standing. The first check may still see a tick that
        // moved since the check before it, so two may be needed. At 110 ms a frame a check falls
        // due every tenth frame, and 20 frames cover both.
        frame_after(110, false);
    }
    ASSERT_EQ(state.frozen, 1);

    // Frozen: no cycle, the stored value beyond the end stop, whatever the power state.
    host.set(token::vertical_speed_256, 0.0);
    const int reads_before = host.reads_of(token::vertical_speed_256);
    EXPECT_EQ(frame_after(110, false), 1512.0);
    // A live frame would return -1280 during start-up, and would hide the needle with the power
    // off. Getting 1512 in both states shows that the freeze is decided before either of them, and
    // before the limit at the end stops.
    state.startup_running = 1;
    EXPECT_EQ(frame_after(110, false), 1512.0);
    state.startup_running = 0;
    state.powered = 0;
    EXPECT_EQ(frame_after(110, false), 1512.0);
    EXPECT_EQ(state.needle_hidden, 0);  // left as the last live frame set it
    EXPECT_EQ(host.reads_of(token::vertical_speed_256), reads_before);

    // The simulation runs again. The first cycle measures its interval from
    // the last frozen frame, not from the last cycle before the pause.
    state.powered = 1;
    // The needle stays frozen until a due check sees the counter changed, up to ten frames after
    // the ticks resume. The cycle then runs in that same frame, hence the single extra read
    // expected below.
    for (int i = 0; i < 20 && state.frozen == 1; ++i) {
        frame_after(110);
    }
    ASSERT_EQ(state.frozen, 0);
    EXPECT_EQ(state.elapsed_ms, 110.0);
    EXPECT_EQ(host.reads_of(token::vertical_speed_256), reads_before + 1);
}

// The counter is turned into an integer before it is compared. NaN becomes int32_indefinite each
// time, so the second check finds two equal values and freezes; compared as doubles, two NaNs
// would always differ and the needle would never freeze.
TEST_F(PauseCheck, TickCounterWithoutANumberLooksLikeAStandingSimulation) {
    host.set(token::tick_counter, nan);
    vario_needle_update();
    host.advance_ms(1001);
    vario_needle_update();  // first check: indefinite differs from the 0 at load
    EXPECT_EQ(state.frozen, 0);
    host.advance_ms(1001);
    vario_needle_update();
    EXPECT_EQ(state.frozen, 1);
    EXPECT_EQ(state.pause_counter, contract::int32_indefinite);
}

using TotalEnergy = VarioTest;

TEST_F(TotalEnergy, FirstCycleAfterLoadCountsTheWholeSpeedAsGained) {
    // From 0 to 100 km/h in the 5 s since load: 1000 x 10000 / 5000 per mille
    // of the compensation. Every compensation setting enters as it is, the
    // bottom one ("DUSE") too.
    struct Case {
        std::int32_t compensation;
        // The term grows with the difference of the squared airspeeds and shrinks with the
        // interval. For 799: 799 x 10000 / 5000 = 1598, and the average after one cycle is 2 x
        // 1598 / 65 = 49 in whole numbers.
        double te_term;
    } const cases[] = {{1000, 2000.0}, {799, 1598.0}, {1056, 2112.0}};
    for (const Case& c : cases) {
        // Each row needs the load state again: the previous airspeed must be 0, the windows empty
        // and the last cycle 5000 ms back. The polar reset after it supplies the wing loading,
        // without which netto would not be a number.
        reload();
        startup_polar_reset();
        state.te_compensation = c.compensation;
        set_airspeed_kmh(100.0);
        frame_after(5000);
        ASSERT_EQ(state.elapsed_ms, 5000.0);
        EXPECT_NEAR(state.vario_window.window.slots[1], c.te_term, 1e-9) << "compensation " << c.compensation;
        EXPECT_NEAR(state.netto_window.window.slots[1], c.te_term + 179.40, 0.01) << "compensation " << c.compensation;
        // Averaged: the newest sample counts twice, the rest of the window is empty.
        EXPECT_EQ(state.te_vario, static_cast<double>(static_cast<int>(2 * c.te_term) / 65));
    }
}

TEST_F(TotalEnergy, SteadyClimbSettlesBelowItsValue) {
    struct Case {
        std::int32_t damping;
        double vertical_speed;
        // A full window of N samples adds up to N - 1 times a steady value but is divided by N, in
        // whole numbers. With 25 samples: 24 x 256 / 25 = 245.76, cut to 245. The needle therefore
        // settles a little short of the true climb, on the side towards zero.
        double settled;
    } const cases[] = {
        {8, 256.0, 252.0},     // 65 samples: 64/65 of 1 m/s
        {0, 256.0, 245.0},     // 25 samples
        {15, 256.0, 253.0},    // 100 samples
        {8, -256.0, -252.0},   // truncation toward zero
    };
    for (const Case& c : cases) {
        reload();
        state.vario_damping = c.damping;
        host.set(token::vertical_speed_256, c.vertical_speed);
        cycles(120);
        EXPECT_EQ(state.te_vario, c.settled) << "damping " << c.damping << ", vertical speed " << c.vertical_speed;
    }
}

// A longer window does not start afresh: it takes the slots as they are, zeros included. The
// average drops at once from 252 to 66 x 256 / 70 = 241 and recovers as the new slots fill.
TEST_F(TotalEnergy, LongerDampingTakesInSlotsTheShorterWindowLeftEmpty) {
    host.set(token::vertical_speed_256, 256.0);
    cycles(120);
    ASSERT_EQ(state.te_vario, 252.0);
    state.vario_damping = 9;  // 70 samples: slots 67 to 69 were never written
    cycles(1);
    EXPECT_EQ(state.te_vario, static_cast<double>(66 * 256 / 70));
}

TEST_F(TotalEnergy, NettoFollowsTheSpeedToFlyDamping) {
    startup_polar_reset();
    state.stf_damping = 0;                       // 25 samples
    state.vario_damping = 15;                    // 100 samples
    host.set(token::vertical_speed_256, 256.0);  // standing on the wing: airspeed 0
    cycles(120);
    // Netto is the climb less the polar's sink at 0 km/h, c' = -1.8496 m/s.
    ASSERT_NEAR(state.netto_window.window.slots[1], 729.50, 0.01);
    // Each sample loses its fraction before it is summed: 24 x 729 / 25 = 699, where 729.5 kept
    // whole would have given 700. The climb, on its own 100-sample window, gives 99 x 256 / 100 =
    // 253, so neither damping setting reaches the other's window.
    EXPECT_EQ(state.netto_vario, static_cast<double>(24 * 729 / 25));
    EXPECT_EQ(state.te_vario, static_cast<double>(99 * 256 / 100));
}

using NeedleScale = VarioTest;

TEST_F(NeedleScale, RangeScalesTheClimbAndTheReturnStopsAtTheEnds) {
    struct Case {
        std::int32_t range;
        double vertical_speed;
        // Scaling comes after averaging and before the limit. Row four: 64 x 813 / 65 = 800,
        // doubled to 1600 and returned as 1280. The stored value keeps the excess, and that is
        // what a frozen needle later returns.
        double needle;    // after scaling, kept unlimited
        double returned;
    } const cases[] = {
        {2, 256.0, 252.0, 252.0},
        {1, 256.0, 504.0, 504.0},     // 2.5 m/s full scale
        {3, 256.0, 126.0, 126.0},     // 10 m/s full scale
        {1, 813.0, 1600.0, 1280.0},   // settles at 800
        {1, -813.0, -1600.0, -1280.0},
        {2, 1536.0, 1512.0, 1280.0},
        {3, 1536.0, 756.0, 756.0},
    };
    for (const Case& c : cases) {
        reload();
        state.powered = 1;
        state.range_index = c.range;
        host.set(token::vertical_speed_256, c.vertical_speed);
        const double returned = cycles(120);
        EXPECT_EQ(state.needle_value, c.needle) << "range " << c.range << ", vertical speed " << c.vertical_speed;
        EXPECT_EQ(returned, c.returned) << "range " << c.range << ", vertical speed " << c.vertical_speed;
    }
}

TEST_F(NeedleScale, SpeedToFlyIndicationShowsNetto) {
    startup_polar_reset();
    state.powered = 1;
    // The switch must stand at speed-to-fly. At automatic, the cycle's own decision would clear
    // stf_active at this airspeed of zero, and the needle would show the climb instead of netto.
    state.mode_switch = 3;
    state.stf_active = 1;
    host.set(token::vertical_speed_256, 256.0);
    EXPECT_EQ(cycles(3), state.netto_vario);
    // Guards the check above against passing by chance: netto also contains the polar's sink at
    // zero airspeed, so the two averages differ and the needle cannot be showing the wrong one.
    EXPECT_NE(state.netto_vario, state.te_vario);
}

using NeedleVisibility = VarioTest;

TEST_F(NeedleVisibility, HiddenWhileOffPinnedLowDuringStartUp) {
    struct Case {
        std::int32_t powered;
        std::int32_t startup_running;
        std::int32_t hidden;
        double returned;
    } const cases[] = {
        {0, 0, 1, 252.0},    // off: hidden, but the windows kept filling
        {1, 0, 0, 252.0},
        {0, 1, 0, -1280.0},
        {1, 1, 0, -1280.0},
    };
    for (const Case& c : cases) {
        reload();
        host.set(token::vertical_speed_256, 256.0);
        // Starts from the opposite of the expected flag, so that a frame which never writes it
        // fails the row. The vertical speed of 256 also matters: with all inputs at zero the
        // at-rest rule would switch the instrument off.
        state.needle_hidden = 1 - c.hidden;
        state.powered = c.powered;
        state.startup_running = c.startup_running;
        const double returned = cycles(120);
        EXPECT_EQ(state.needle_hidden, c.hidden) << "powered " << c.powered << ", start-up " << c.startup_running;
        EXPECT_EQ(returned, c.returned) << "powered " << c.powered << ", start-up " << c.startup_running;
        EXPECT_EQ(state.te_vario, 252.0);
    }
}

TEST_F(NeedleVisibility, BetweenCyclesTheLastValueIsShown) {
    state.powered = 1;
    host.set(token::vertical_speed_256, 256.0);
    const double shown = cycles(120);
    host.set(token::vertical_speed_256, 1280.0);
    // Only 50 ms have passed, so no cycle runs and the jump to 1280 is not read yet.
    EXPECT_EQ(frame_after(50), shown);
}

using AtRest = VarioTest;

TEST_F(AtRest, StandingStillSwitchesTheInstrumentOffOnlyWhenAllThreeAreExactlyZero) {
    struct Case {
        // Only this input is cut to its whole part, so 0.9 counts as zero. The vertical speed and
        // airspeed are compared as they are, and a mere 1e-9 keeps the instrument on.
        double at_rest;
        double vertical_speed;
        double airspeed_kmh;
        bool switches_off;
    } const cases[] = {
        {0.0, 0.0, 0.0, true},
        {0.9, 0.0, 0.0, true},     // the indicator's whole part is 0
        {-0.9, 0.0, 0.0, true},
        {-0.0, -0.0, -0.0, true},  // negative zeros are zero
        {1.0, 0.0, 0.0, false},
        {0.0, 0.0, 0.1, false},
        {0.0, 1e-9, 0.0, false},
        {nan, 0.0, 0.0, false},    // no number: int32_indefinite, not zero
    };
    for (const Case& c : cases) {
        reload();
        state.power_switch = 2;
        state.powered = state.startup_running = state.operating = state.alt_function = 1;
        state.final_glide_active = 1;
        // With the switch at speed-to-fly the cycle neither decides the indication nor reads the
        // flaps. Otherwise stf_active could change for a reason other than the switch-off, and the
        // check that it survives would prove nothing.
        state.mode_switch = 3;
        state.stf_active = state.flap_mode = state.wind_measuring = 1;
        host.set(token::at_rest, c.at_rest);
        host.set(token::vertical_speed_256, c.vertical_speed);
        set_airspeed_kmh(c.airspeed_kmh);
        frame_after(110);
        const bool off = state.power_switch == 1;
        EXPECT_EQ(off, c.switches_off) << "at rest " << c.at_rest << ", vertical speed " << c.vertical_speed
                                       << ", airspeed " << c.airspeed_kmh;
        const std::int32_t expected_flag = c.switches_off ? 0 : 1;
        EXPECT_EQ(state.powered, expected_flag);
        EXPECT_EQ(state.startup_running, expected_flag);
        EXPECT_EQ(state.operating, expected_flag);
        EXPECT_EQ(state.alt_function, expected_flag);
        EXPECT_EQ(state.final_glide_active, expected_flag);
        EXPECT_EQ(state.needle_hidden, c.switches_off ? 1 : 0);
        // The mode, flap and wind state survive.
        EXPECT_EQ(state.stf_active, 1);
        EXPECT_EQ(state.flap_mode, 1);
        EXPECT_EQ(state.wind_measuring, 1);
    }
}

// The first frame runs a cycle and starts the timer. At 50 ms no cycle is due, so the start-up
// position shows; 60 ms later the gap is 110 ms, and the cycle finds all three inputs at zero and
// switches off.
TEST_F(AtRest, SwitchingOnOnTheGroundLastsOneCycle) {
    frame_after(110);
    state.power_switch = 2;
    state.powered = state.startup_running = 1;
    EXPECT_EQ(frame_after(50), -1280.0);  // start-up shows until the next cycle
    EXPECT_EQ(state.needle_hidden, 0);
    frame_after(60);
    EXPECT_EQ(state.power_switch, 1);
    EXPECT_EQ(state.needle_hidden, 1);
}

using HostValues = VarioTest;

TEST_F(HostValues, ValuesThatAreNotNumbersGiveDefinedAverages) {
    // wing_loading is still 0.0 from load: the polar itself is not a number.
    const std::int32_t indefinite_average = contract::int32_indefinite / 65;
    struct Case {
        double vertical_speed;
        double airspeed_kt;
        double at_rest;
        // Marks rows whose climb itself is not a number. In the last row the inputs are ordinary
        // and only the polar fails, so the climb average must stay clear of it while netto and the
        // speed to fly do not.
        bool te_indefinite;
    } const cases[] = {
        {nan, 50.0, 1.0, true},
        {inf, 50.0, 1.0, true},
        {-inf, 50.0, nan, true},
        {0.0, inf, 1.0, true},
        {0.0, nan, nan, true},
        {1e300, -inf, inf, true},
        {256.0, 50.0, 1.0, false},
    };
    for (const Case& c : cases) {
        reload();
        state.powered = 1;
        state.mode_switch = 3;
        state.stf_active = 1;
        host.set(token::vertical_speed_256, c.vertical_speed);
        host.set(token::airspeed_kt, c.airspeed_kt);
        host.set(token::at_rest, c.at_rest);
        // Eighty cycles fill the 65-sample window completely, so no empty slot from load is left
        // to soften the result.
        const double returned = cycles(80);
        // The average is formed in integers, so even these inputs leave a finite number, which the
        // limit then brings within the end stops. A NaN would slip through such a limit, as every
        // comparison with it is false.
        EXPECT_TRUE(std::isfinite(state.needle_value)) << "vertical speed " << c.vertical_speed;
        EXPECT_GE(returned, -1280.0);
        EXPECT_LE(returned, 1280.0);
        if (c.te_indefinite) {
            EXPECT_EQ(state.te_vario, indefinite_average) << "vertical speed " << c.vertical_speed;
        }
        EXPECT_EQ(state.netto_vario, indefinite_average) << "vertical speed " << c.vertical_speed;
        EXPECT_EQ(state.stf_speed, indefinite_average) << "vertical speed " << c.vertical_speed;
    }
}

// Each setting is first moved off its default, so a field that set_defaults skips shows up as a
// failure. A new setting needs a line in both halves: a value other than its default above the
// call, and the default below.
TEST(Defaults, InstallSetsEverySettingAndLeavesTheRunningStateAlone) {
    zendavar_test::reset_to_load_state();
    // Everything as a running instrument might have left it.
    state.startup_running = state.powered = state.operating = state.alt_function = state.stf_active =
        state.final_glide_active = 1;
    state.trend_rising = state.trend_falling = state.flap_mode = 1;
    state.power_switch = state.mode_switch = state.step_button = 3;
    state.mode_icon_state = state.trend_value = state.range_icon_state = state.spare_icon_states[0] =
        state.spare_icon_states[1] = 3;
    state.range_index = 3;
    state.vario_damping = state.stf_damping = 15;
    state.bug_percent = 50;
    state.te_compensation = 799;
    state.safety_altitude = 9999;
    state.required_altitude = 1443;
    state.glider_index = 7;
    state.auto_switch_speed = 150;
    state.knob_angle_value = 90.0;
    state.menu_item = 10;
    state.glide_distance = state.wind_start_distance = 38.0;
    state.mc_setting = 2.5;
    state.wind_speed = 12.0;
    state.wing_loading = 45.45;
    state.fast_step = state.wind_measuring = state.frozen = 1;
    state.fg_arm_since = state.wind_ref_time = state.power_on_time = state.step_press_time = 1234;
    state.stf_speed = state.needle_value = 106.0;

    set_defaults();

    // Flags are summed to keep the check short: each was 1 before the call, so a single one left
    // alone makes the sum nonzero.
    EXPECT_EQ(state.startup_running + state.powered + state.operating + state.alt_function + state.stf_active +
                  state.final_glide_active,
              0);
    EXPECT_EQ(state.trend_rising + state.trend_falling + state.flap_mode, 0);
    EXPECT_EQ(state.power_switch, 1);
    EXPECT_EQ(state.mode_switch, 2);
    EXPECT_EQ(state.step_button, 2);
    for (std::int32_t icon : {state.mode_icon_state, state.trend_value, state.range_icon_state,
                              state.spare_icon_states[0], state.spare_icon_states[1]}) {
        EXPECT_EQ(icon, 1);
    }
    EXPECT_EQ(state.range_index, 2);
    EXPECT_EQ(state.vario_damping, 8);
    EXPECT_EQ(state.stf_damping, 8);
    EXPECT_EQ(state.bug_percent, 0);
    EXPECT_EQ(state.te_compensation, 1000);
    EXPECT_EQ(state.safety_altitude, 200);
    EXPECT_EQ(state.required_altitude, 0);
    // The default glider is selected, but the wing loading stays at its old 45.45. It follows the
    // selection only when startup_polar_reset runs, so between the two the glider and its loading
    // may not match.
    EXPECT_EQ(state.glider_index, 12);
    EXPECT_STREQ(selected_polar().name, "DG300  40");
    EXPECT_EQ(state.auto_switch_speed, 110);
    EXPECT_EQ(state.knob_angle_value, 0.0);
    EXPECT_EQ(state.menu_item, 4);
    EXPECT_EQ(state.glide_distance, 0.0);
    EXPECT_EQ(state.wind_start_distance, 0.0);
    EXPECT_EQ(state.mc_setting, 0.0);
    EXPECT_EQ(state.wind_speed, 0.0);
    // Not settings: left as they were.
    EXPECT_EQ(state.wing_loading, 45.45);
    // Three flags at 1 and four times at 1234 went in, so the sums of 3 and 4 x 1234 show that
    // none was cleared.
    EXPECT_EQ(state.fast_step + state.wind_measuring + state.frozen, 3);
    EXPECT_EQ(state.fg_arm_since + state.wind_ref_time + state.power_on_time + state.step_press_time, 4 * 1234);
    EXPECT_EQ(state.stf_speed, 106.0);
    EXPECT_EQ(state.needle_value, 106.0);
}

}  // namespace
