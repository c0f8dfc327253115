// The flight log as a live source, its frames stepped one by one through the
// loop's frame: a pause stands the log and the tick counter still, and the
// pilot makes his settings before take-off but keeps off the gauge the user works.
#include "bench/sources/log/log_live_source.h"

#include <gtest/gtest.h>

#include <sstream>

#include "bench/loop/frame_loop.h"
#include "bench/loop/live_panel.h"
#include "bench/panel/instrument_readings.h"
#include "bench/panel/panel_composition.h"
#include "bench/panel/panel_controls.h"
#include "contract/host_tokens.h"
#include "contract/units.h"

namespace {

using namespace bench;

const std::filesystem::path flight_log = std::filesystem::path(REPLAY_FIXTURES_DIR) / "climb_and_glide.igc";

// The made-up flight on the live panel, real time running with panel time at 50 ms a frame.
struct LoggedPanel {
    std::ostringstream warnings;
    log::LogLiveSource source{flight_log, log::VarioMode::vario, warnings};
    loop::LivePanel panel{source, *source.start_wall_ms()};
    loop::FrameLoop loop{panel, source};
    std::int64_t panel_ms = 0;

    void run(double seconds, bool paused = false) {
        for (const std::int64_t end = panel_ms + static_cast<std::int64_t>(seconds * 1000); panel_ms < end;) {
            panel_ms += 50;
            loop.frame({panel_ms, 50, panel_ms, paused});
        }
    }
    // The user presses `control` between frames.
    void press(const panel::ControlPoint& control) {
        for (std::size_t i = 0; i < panel::panel_modules.size(); ++i) {
            if (panel::panel_modules[i] == control.gauge) panel.press({i, control.x, control.y}, panel_ms);
        }
        panel.release();
    }
    double variable(std::uint16_t token) { return panel.session().variables().as_double(token); }
    double replay_s() const { return *source.aircraft()->details.sim_time_s; }
};

TEST(LogLiveSource, APauseStandsTheLogAndTheTickCounterStill) {
    LoggedPanel logged;
    logged.run(100.0);   // in the climb at 100 km/h TAS
    const double tick = logged.variable(token::tick_counter), replay_s = logged.replay_s();
    EXPECT_NEAR(replay_s, 100.0, 0.06);
    logged.run(10.0, true);
    EXPECT_EQ(logged.variable(token::tick_counter), tick);
    EXPECT_EQ(logged.replay_s(), replay_s);
    EXPECT_TRUE(logged.source.aircraft()->state.paused);
    logged.run(5.0);
    EXPECT_EQ(logged.variable(token::tick_counter), tick + 100);
    EXPECT_NEAR(logged.replay_s(), replay_s + 5.0, 0.06) << "the log goes on where it stood";
    EXPECT_FALSE(logged.source.finished());
}

TEST(LogLiveSource, ThePilotKeepsOffTheAltimeterTheUserWorks) {
    LoggedPanel worked;
    worked.press(panel::controls::altimeter_setting_up);
    worked.run(70.0);
    EXPECT_EQ(worked.variable(token::pressure_setting_hpa), contract::standard_pressure_hpa + 1.0)
        << "the user's one step, and the pilot kept off the altimeter";
    EXPECT_GT(worked.loop.pilot_clicks_let_go(), 0u);
    EXPECT_TRUE(panel::vario_needle_climb_mps(worked.panel.views())) << "but switched the variometer on";

    LoggedPanel alone;
    alone.run(70.0);
    EXPECT_GT(alone.variable(token::pressure_setting_hpa), contract::standard_pressure_hpa) << "set to the field's 180 m";
    EXPECT_TRUE(panel::vario_needle_climb_mps(alone.panel.views()));
}

}  // namespace
