// The frame loop on a test source and the test knob gauge: each event a
// gauge sends changes the cockpit once; the aircraft and the cockpit are
// published once a frame, after the source's step and its pilot's clicks;
// the pilot keeps off a gauge the user works; a source's own settings
// replace the cockpit's and the frame's events land on them.
#include "bench/loop/frame_loop.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string_view>

#include "bench/panel/pilot_hands.h"
#include "contract/host_tokens.h"
#include "tests/loop/fixtures/knob_gauge.h"
#include "tests/support/still_source.h"

namespace {

using namespace bench;
using namespace bench::loop;

constexpr std::array<std::string_view, 1> knob_panel{FIXTURE_DIR "/knob_gauge.so"};
constexpr panel::ControlPoint knob{"knob_gauge", "altimeter knob up", knob_gauge::knob_x, knob_gauge::controls_y};
constexpr panel::ControlPoint radio{"knob_gauge", "radio fraction up", knob_gauge::radio_x, knob_gauge::controls_y};
constexpr panel::ControlPoint blank{"knob_gauge", "no control", knob_gauge::blank_x, knob_gauge::controls_y};
constexpr std::int64_t frame_ms = 50;

constexpr SentEvent knob_up{contract::event::pressure_setting_up, 1};
constexpr SentEvent knob_down{contract::event::pressure_setting_down, 1};

// The test source, the knob gauge alone on a panel, and the loop between them.
struct KnobBench {
    test_support::StillSource source;
    LivePanel panel{source, default_start_wall_ms, knob_panel};
    FrameLoop loop{panel, source};
    std::int64_t real_ms = -frame_ms;

    const LiveFrame& frame() {
        real_ms += frame_ms;
        return loop.frame({real_ms, real_ms == 0 ? 0 : frame_ms, real_ms, false});
    }
    void frames_until(std::int64_t until_ms) {
        while (real_ms + frame_ms <= until_ms) frame();
    }
    void user_presses(const panel::ControlPoint& point) {
        panel.press({0, point.x, point.y}, real_ms);
        panel.release();
    }
    // What the gauge's element at `chain_position` read in the last frame.
    std::optional<double> shown(int chain_position) const {
        return panel.gauges()[0]->elements()[static_cast<std::size_t>(chain_position) - 1].value;
    }
    double pressure_setting() const { return loop.cockpit().pressure_setting_hpa; }
};

TEST(FrameLoop, EachEventAGaugeSendsMovesTheCockpitOnce) {
    KnobBench b;
    b.frame();
    ASSERT_EQ(b.pressure_setting(), 1013.25);

    // The pilot's click: the knob's one event moves the setting one step,
    // published before the gauges run, so that they read it in this frame.
    b.source.due = {{knob, std::nullopt}};
    const LiveFrame& clicked = b.frame();
    EXPECT_EQ(b.pressure_setting(), 1014.25);
    EXPECT_EQ(clicked.cockpit.pressure_setting_hpa, 1014.25);
    EXPECT_EQ(clicked.variables->as_double(token::pressure_setting_hpa), 1014.25);
    EXPECT_EQ(b.shown(knob_gauge::chain_pressure_setting), 1014.25);
    EXPECT_EQ(b.source.heard, std::vector<SentEvent>{knob_up});
    EXPECT_EQ(b.source.cockpit_heard.pressure_setting_hpa, 1014.25);

    // The user's press between frames: one step more, and the radio's button one step of its own.
    b.user_presses(knob);
    b.user_presses(radio);
    b.frame();
    EXPECT_EQ(b.pressure_setting(), 1015.25);
    EXPECT_EQ(b.loop.cockpit().com_frequency_bcd, 0x1805u) << "118.00 one fraction up";

    // An event sent from inside the frame changes the cockpit after it: the
    // frame's cockpit shows it, the gauges read it at the next frame.
    b.source.heard.clear();
    b.source.report.state.indicated_airspeed_kt = knob_gauge::turns_down_at_kt;
    const LiveFrame& turned = b.frame();
    EXPECT_EQ(turned.cockpit.pressure_setting_hpa, 1014.25);
    EXPECT_EQ(b.shown(knob_gauge::chain_pressure_setting), 1015.25);
    EXPECT_EQ(b.source.heard, std::vector<SentEvent>{knob_down});
    EXPECT_EQ(b.source.cockpit_heard.pressure_setting_hpa, 1014.25);
    b.source.report.state.indicated_airspeed_kt = 0.0;
    b.frame();
    EXPECT_EQ(b.shown(knob_gauge::chain_pressure_setting), 1014.25);
    EXPECT_EQ(b.pressure_setting(), 1014.25);
}

TEST(FrameLoop, TheGaugesReadTheReportOfTheirOwnFrame) {
    KnobBench b;
    for (int i = 1; i <= 5; ++i) {
        b.source.report.state.indicated_airspeed_kt = 10.0 * i;
        const LiveFrame& frame = b.frame();
        EXPECT_EQ(b.shown(knob_gauge::chain_airspeed), 10.0 * i) << "frame " << i;
        EXPECT_EQ(frame.aircraft, &b.source.report);
        EXPECT_EQ(frame.variables->as_double(token::tick_counter), static_cast<double>(i));
        EXPECT_EQ(frame.index, i - 1);
    }
    EXPECT_EQ(b.source.steps, 5) << "the source is stepped once a frame";
}

TEST(FrameLoop, ThePilotKeepsOffAGaugeTheUserWorkedInTheLastTwentySeconds) {
    struct Case {
        const char* what;
        std::optional<panel::ControlPoint> user_pressed;   // before the frame at 1.05 s
        std::int64_t pilot_clicks_at_ms;
        bool made;
    };
    const Case cases[] = {
        {"the user never came", std::nullopt, 2'000, true},
        {"the user pressed a control a second before", radio, 2'000, false},
        {"still within the twenty seconds", radio, 1'050 + panel::pilot_hands_off_ms - frame_ms, false},
        {"the twenty seconds are over", radio, 1'050 + panel::pilot_hands_off_ms, true},
        {"the user pressed beside every control", blank, 2'000, true},
    };
    for (const Case& c : cases) {
        KnobBench b;
        b.frames_until(1'000);
        if (c.user_pressed) b.user_presses(*c.user_pressed);
        b.frames_until(c.pilot_clicks_at_ms - frame_ms);
        b.source.due = {{knob, std::nullopt}};
        b.frame();
        EXPECT_EQ(b.pressure_setting(), c.made ? 1014.25 : 1013.25) << c.what;
        EXPECT_EQ(b.loop.pilot_clicks_let_go(), c.made ? 0u : 1u) << c.what;
        EXPECT_EQ(b.loop.pilot_clicks_missed(), 0u) << c.what;
    }
}

TEST(FrameLoop, APilotsClickOnNoControlIsCountedAndOneThatLooksFirstWaitsForWhatItLooksFor) {
    KnobBench b;
    b.frame();
    b.source.due = {{blank, std::nullopt}, {{"no_such_gauge", "knob", 1, 1}, std::nullopt}};
    b.frame();
    EXPECT_EQ(b.loop.pilot_clicks_missed(), 2u);

    // Turned up only while the setting reads standard: once, then no more.
    const DueClick while_standard{knob, DueClick::Look{knob_gauge::chain_pressure_setting, 1013.25}};
    for (int i = 0; i < 3; ++i) {
        b.source.due = {while_standard};
        b.frame();
    }
    EXPECT_EQ(b.pressure_setting(), 1014.25);
    EXPECT_EQ(b.loop.pilot_clicks_missed(), 2u);
}

TEST(FrameLoop, ASourcesOwnSettingsReplaceTheCockpitAndTheFramesEventsLandOnThem) {
    KnobBench b;
    b.source.report.cockpit = CockpitState{1005.0, 0x2250};
    b.source.due = {{knob, std::nullopt}};
    const LiveFrame& frame = b.frame();
    EXPECT_EQ(frame.cockpit, (CockpitState{1006.0, 0x2250}));
    EXPECT_EQ(frame.variables->as_uint32(token::com_frequency_bcd), 0x2250u);
    EXPECT_EQ(b.source.cockpit_heard, (CockpitState{1006.0, 0x2250}));
    b.source.report.cockpit.reset();
    b.frame();
    EXPECT_EQ(b.loop.cockpit(), (CockpitState{1006.0, 0x2250})) << "without settings of the source's the cockpit keeps its own";
}

}  // namespace
