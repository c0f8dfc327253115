// The live panel's mouse on the test knob gauge: a press calls the area once,
// a held button repeats after the documented delay and rate (and only a few
// times after a stall), a press beside every area does nothing, the cursor
// shapes follow the areas, and the gauges the user worked are noted once.
#include "bench/loop/live_panel.h"

#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "bench/panel/panel_composition.h"
#include "bench/panel/panel_controls.h"
#include "contract/host_tokens.h"
#include "tests/loop/fixtures/knob_gauge.h"
#include "tests/support/still_source.h"

namespace {

using namespace bench;
using namespace bench::loop;

constexpr std::array<std::string_view, 1> knob_panel{FIXTURE_DIR "/knob_gauge.so"};
constexpr GaugePoint knob{0, knob_gauge::knob_x, knob_gauge::controls_y};
constexpr GaugePoint radio{0, knob_gauge::radio_x, knob_gauge::controls_y};
constexpr GaugePoint blank{0, knob_gauge::blank_x, knob_gauge::controls_y};

struct KnobPanel {
    test_support::StillSource source;
    LivePanel panel{source, default_start_wall_ms, knob_panel};
    // The events sent since the last call.
    std::size_t sent() { return panel.session().take_events().size(); }
};

TEST(LivePanel, APressCallsTheAreaOnceAndAHeldKnobRepeatsAfterTheDelay) {
    KnobPanel p;
    p.panel.press(knob, 10'000);
    EXPECT_EQ(p.sent(), 1u);
    p.panel.hold(10'000 + repeat_delay_ms - 1);
    EXPECT_EQ(p.sent(), 0u) << "no repeat before the delay";
    p.panel.hold(10'000 + repeat_delay_ms);
    EXPECT_EQ(p.sent(), 1u);
    p.panel.hold(10'000 + repeat_delay_ms + 2 * repeat_interval_ms);
    EXPECT_EQ(p.sent(), 2u);
    p.panel.release();
    p.panel.hold(10'000 + repeat_delay_ms + 10 * repeat_interval_ms);
    EXPECT_EQ(p.sent(), 0u) << "released";

    p.panel.press(radio, 20'000);
    p.panel.hold(20'000 + 10 * repeat_interval_ms + repeat_delay_ms);
    EXPECT_EQ(p.sent(), 1u) << "an area that does not repeat is called once however long it is held";
}

// The variometer switches itself off at rest: a press on its power switch
// then does nothing on the gauge, and the panel says why for a moment.
TEST(LivePanel, ThePowerSwitchPressedAtRestShowsWhyTheVariometerStaysOff) {
    const auto place_of = [](std::string_view module) {
        std::size_t i = 0;
        while (panel::panel_modules[i] != module) ++i;
        return i;
    };
    const GaugePoint power_on{place_of(panel::controls::electronic_variometer), panel::controls::vario_power_on.x,
                              panel::controls::vario_power_on.y};
    const GaugePoint fraction_up{place_of(panel::controls::com_radio), 128, 178};
    const struct Case {
        const char* name;
        double at_rest;   // the host's indicator: 0 at rest
        bool notice;
    } cases[] = {{"at rest", 0.0, true}, {"moving", 1.0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::StillSource source;
        LivePanel panel(source, default_start_wall_ms);
        panel.session().set_variable(token::at_rest, c.at_rest);
        EXPECT_EQ(panel.notice(0), "");
        panel.press(power_on, 1'000);
        EXPECT_EQ(panel.notice(1'000) == rest_notice_text, c.notice);
        EXPECT_EQ(panel.notice(1'000 + rest_notice_ms), "") << "a moment only";
    }
    test_support::StillSource source;
    LivePanel panel(source, default_start_wall_ms);
    panel.press(fraction_up, 1'000);
    EXPECT_EQ(panel.notice(1'000), "") << "another control, at rest too";
}

TEST(LivePanel, AHeldButtonAfterAStallRepeatsOnlyAFewTimes) {
    KnobPanel p;
    p.panel.press(knob, 0);
    p.panel.hold(60'000);                      // a minute without frames
    EXPECT_EQ(p.sent(), 3u);                   // the press and two repeats
}

TEST(LivePanel, PressesBesideEveryAreaDoNothingAndCursorsFollowTheAreas) {
    KnobPanel p;
    p.panel.press(blank, 0);
    p.panel.press({7, 1, 1}, 0);               // no gauge there
    EXPECT_EQ(p.sent(), 0u);
    EXPECT_TRUE(p.panel.take_worked().empty());

    EXPECT_EQ(p.panel.cursor_at(blank), cursor_none);
    EXPECT_EQ(p.panel.cursor_at(knob), cursor_up_arrow);
    EXPECT_EQ(p.panel.cursor_at(radio), cursor_hand);
}

TEST(LivePanel, TheGaugesTheUserWorkedAreNotedOnceUntilTaken) {
    KnobPanel p;
    p.panel.press(knob, 0);
    p.panel.hold(50);
    p.panel.press(radio, 100);
    const std::vector<const LoadedGauge*> worked = p.panel.take_worked();
    ASSERT_EQ(worked.size(), 1u);
    EXPECT_EQ(worked[0]->module_name(), "knob_gauge");
    EXPECT_TRUE(p.panel.take_worked().empty());
    p.panel.hold(150);
    EXPECT_EQ(p.panel.take_worked().size(), 0u) << "the radio's button is no held area";
}

}  // namespace
