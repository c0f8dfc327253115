// The built-in flight as the live loop's source on the five gauges: its pilot
// tunes the task's frequency and sets the altimeter, keeps off the radio the
// user works, and a pause stands the flight and the tick counter still.
#include "bench/sources/flight/flight_source.h"

#include <gtest/gtest.h>

#include "bench/loop/frame_loop.h"
#include "bench/panel/panel_composition.h"
#include "contract/units.h"

namespace {

using namespace bench;
using namespace bench::loop;

constexpr std::int64_t start_wall_ms = 1'700'000'000'000;

// The flight on the panel, stepped frame by frame: 50 ms of panel time a frame, real time running with it.
struct FlownPanel {
    explicit FlownPanel(flight::Scenario scenario) : source(std::move(scenario)) {}
    void fly_for(double seconds, bool paused = false) {
        for (std::int64_t end = panel_ms + static_cast<std::int64_t>(seconds * 1000); panel_ms < end;) {
            panel_ms += 50;
            loop.frame({panel_ms, 50, panel_ms, paused});
        }
    }
    double variable(std::int32_t token) { return panel.session().variables().as_double(token); }

    flight::FlightSource source;
    LivePanel panel{source, start_wall_ms};
    FrameLoop loop{panel, source};
    std::int64_t panel_ms = 0;
};

GaugePoint radio_point(int x, int y) {
    for (std::size_t i = 0; i < panel::panel_modules.size(); ++i) {
        if (panel::panel_modules[i] == "radiqon") return {i, x, y};
    }
    throw std::runtime_error("no radio on the panel");
}

TEST(FlightSource, ThePilotTunesTheTasksFrequencyUnlessTheUserWorksTheRadio) {
    const flight::Scenario scenario = flight::make_scenario("default", 1);
    FlownPanel alone(scenario);
    alone.fly_for(15.0);
    EXPECT_EQ(alone.loop.cockpit().com_frequency_bcd, scenario.com_frequency_bcd);
    EXPECT_EQ(alone.loop.pilot_clicks_let_go(), 0u);
    EXPECT_EQ(alone.loop.pilot_clicks_missed(), 0u);

    // The user turns the radio's tuning knob one step before the first frame.
    FlownPanel worked(scenario);
    worked.panel.press(radio_point(128, 178), 0);
    worked.panel.release();
    worked.fly_for(15.0);
    EXPECT_EQ(worked.loop.cockpit().com_frequency_bcd, 0x1805u) << "the user's one step, and none of the pilot's";
    EXPECT_GT(worked.loop.pilot_clicks_let_go(), 0u);
    EXPECT_NE(worked.loop.cockpit().pressure_setting_hpa, contract::standard_pressure_hpa) << "but he set the altimeter";
}

TEST(FlightSource, APauseStandsTheFlightAndTheTickCounterStill) {
    FlownPanel f(flight::make_scenario("default", 1));
    f.fly_for(2.0);
    const double tick = f.variable(token::tick_counter);
    const std::int64_t flight_ms = f.source.sample().panel_time_ms;
    EXPECT_GT(tick, 30.0);
    f.fly_for(3.0, true);
    EXPECT_EQ(f.variable(token::tick_counter), tick);
    EXPECT_EQ(f.source.sample().panel_time_ms, flight_ms);
    f.fly_for(1.0);
    EXPECT_NEAR(f.variable(token::tick_counter), tick + 20.0, 1.0) << "on from where it stood";
}

}  // namespace
