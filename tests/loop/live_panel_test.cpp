// The live panel without a window: the mouse on the gauges (a press calls the
// area once, a held button repeats after the documented delay and rate), the
// cursor shapes, and the built-in flight as a source (its pilot lets go of a
// gauge the user works, a pause stands the tick counter still).
#include "bench/sources/flight/flight_source.h"
#include "bench/loop/live_panel.h"

#include <gtest/gtest.h>

#include "bench/core/host_variables.h"
#include "bench/panel/panel_composition.h"
#include "contract/units.h"
#include "tests/support/tick_counter.h"

namespace {

using namespace bench;
using namespace bench::live;

constexpr std::int64_t start_wall_ms = 1'700'000'000'000;

// A source that keeps the aircraft parked and counts what it is told.
class StillSource : public LiveSource {
public:
    std::string describe() const override { return "still"; }
    void before_frame(PanelSession& session, const FrameTime& time) override {
        session.set_variable(token::tick_counter, ticks.next(!time.paused));
    }
    void user_works(std::string_view module, std::int64_t) override { worked.emplace_back(module); }
    test_support::TickCounter ticks;
    std::vector<std::string> worked;
};

// The radio's tuning knob, fraction-up and megahertz-down columns, and a corner without areas.
GaugePoint radio_point(int x, int y) {
    for (std::size_t i = 0; i < panel::panel_modules.size(); ++i) {
        if (panel::panel_modules[i] == "radiqon") return {i, x, y};
    }
    throw std::runtime_error("no radio on the panel");
}
const GaugePoint fraction_up = radio_point(128, 178);
const GaugePoint mhz_down = radio_point(70, 178);
const GaugePoint radio_corner = radio_point(2, 2);

std::uint32_t frequency(LivePanel& panel) { return panel.session().variables().as_uint32(token::com_frequency_bcd); }

TEST(LivePanel, APressCallsTheAreaOnceAndAHeldKnobRepeatsAfterTheDelay) {
    StillSource source;
    LivePanel panel(source, start_wall_ms);
    ASSERT_EQ(frequency(panel), 0x1800u);

    panel.press(fraction_up, 10'000);
    EXPECT_EQ(frequency(panel), 0x1805u);
    EXPECT_EQ(source.worked, std::vector<std::string>{"radiqon"});
    panel.hold(10'000 + repeat_delay_ms - 1);
    EXPECT_EQ(frequency(panel), 0x1805u) << "no repeat before the delay";
    panel.hold(10'000 + repeat_delay_ms);
    EXPECT_EQ(frequency(panel), 0x1810u);
    panel.hold(10'000 + repeat_delay_ms + 2 * repeat_interval_ms);
    EXPECT_EQ(frequency(panel), 0x1820u);
    panel.release();
    panel.hold(10'000 + repeat_delay_ms + 10 * repeat_interval_ms);
    EXPECT_EQ(frequency(panel), 0x1820u) << "released";
}

// The variometer switches itself off at rest: a press on its power switch
// then does nothing on the gauge, and the panel says why for a moment.
TEST(LivePanel, ThePowerSwitchPressedAtRestShowsWhyTheVariometerStaysOff) {
    std::size_t vario = 0;
    while (panel::panel_modules[vario] != "zendavar") ++vario;
    const GaugePoint power_on{vario, 97, 465};
    const struct Case {
        const char* name;
        double at_rest;   // the host's indicator: 0 at rest
        bool notice;
    } cases[] = {{"at rest", 0.0, true}, {"moving", 1.0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StillSource source;
        LivePanel panel(source, start_wall_ms);
        panel.session().set_variable(token::at_rest, c.at_rest);
        EXPECT_EQ(panel.notice(0), "");
        panel.press(power_on, 1'000);
        EXPECT_EQ(panel.notice(1'000) == rest_notice_text, c.notice);
        EXPECT_EQ(panel.notice(1'000 + rest_notice_ms), "") << "a moment only";
    }
    StillSource source;
    LivePanel panel(source, start_wall_ms);
    panel.press(fraction_up, 1'000);
    EXPECT_EQ(panel.notice(1'000), "") << "another control, at rest too";
}

TEST(LivePanel, AHeldButtonAfterAStallRepeatsOnlyAFewTimes) {
    StillSource source;
    LivePanel panel(source, start_wall_ms);
    panel.press(fraction_up, 0);
    panel.hold(60'000);                                     // a minute without frames
    EXPECT_EQ(frequency(panel), 0x1815u);                   // the press and two repeats
}

TEST(LivePanel, ClicksOutsideAnyAreaDoNothingAndCursorsFollowTheAreas) {
    StillSource source;
    LivePanel panel(source, start_wall_ms);
    panel.press(radio_corner, 0);
    EXPECT_EQ(frequency(panel), 0x1800u);
    EXPECT_TRUE(source.worked.empty());

    EXPECT_EQ(panel.cursor_at(radio_corner), cursor_none);
    EXPECT_EQ(panel.cursor_at(fraction_up), cursor_up_arrow);
    EXPECT_EQ(panel.cursor_at(mhz_down), cursor_down_arrow);
}

// Steps a source and the panel's frames by hand: `seconds` of panel time at
// 50 ms a frame, real time running with panel time.
void fly_for(LivePanel& panel, LiveSource& source, std::int64_t& panel_ms, double seconds, bool paused = false) {
    for (std::int64_t end = panel_ms + static_cast<std::int64_t>(seconds * 1000); panel_ms < end;) {
        panel_ms += 50;
        panel.session().set_wall_ms(start_wall_ms + panel_ms);
        source.before_frame(panel.session(), {panel_ms, 50, panel_ms, paused});
        panel.session().frame();
        source.after_frame(panel.session(), panel.session().take_events());
    }
}

TEST(FlightSource, ThePilotLetsGoOfTheGaugeTheUserWorks) {
    flight::Scenario scenario = flight::make_scenario("default", 1);
    const std::uint32_t task_frequency = scenario.com_frequency_bcd;
    flight::FlightSource source(scenario);
    LivePanel panel(source, start_wall_ms);
    std::int64_t panel_ms = 0;
    source.user_works("radiqon", 0);
    fly_for(panel, source, panel_ms, 15.0);
    EXPECT_EQ(frequency(panel), 0x1800u) << "the pilot kept off the radio";
    EXPECT_GT(source.clicks_let_go(), 0u);
    EXPECT_NE(panel.session().variables().as_double(token::pressure_setting_hpa), contract::standard_pressure_hpa)
        << "but set the altimeter";

    // Another flight, the user nowhere near: the pilot tunes the task's frequency.
    flight::FlightSource alone(flight::make_scenario("default", 1));
    LivePanel other(alone, start_wall_ms);
    std::int64_t other_ms = 0;
    fly_for(other, alone, other_ms, 15.0);
    EXPECT_EQ(frequency(other), task_frequency);
    EXPECT_EQ(alone.clicks_let_go(), 0u);
    EXPECT_EQ(alone.clicks_missed(), 0u);
}

TEST(FlightSource, APauseStandsTheFlightAndTheTickCounterStill) {
    flight::FlightSource source(flight::make_scenario("default", 1));
    LivePanel panel(source, start_wall_ms);
    std::int64_t panel_ms = 0;
    fly_for(panel, source, panel_ms, 2.0);
    const double tick = panel.session().variables().as_double(token::tick_counter);
    const std::int64_t flight_ms = source.sample().panel_time_ms;
    EXPECT_GT(tick, 30.0);
    fly_for(panel, source, panel_ms, 3.0, true);
    EXPECT_EQ(panel.session().variables().as_double(token::tick_counter), tick);
    EXPECT_EQ(source.sample().panel_time_ms, flight_ms);
    fly_for(panel, source, panel_ms, 1.0);
    EXPECT_NEAR(panel.session().variables().as_double(token::tick_counter), tick + 20.0, 1.0) << "on from where it stood";
}

}  // namespace
