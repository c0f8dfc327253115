// The live loop without a window, on a test source and the test knob gauge:
// the source is stepped every frame, every output takes every frame, the
// trace has a row per frame on the panel clock, the screenshot holds the last
// frame, and the session ends on time.
#include "bench/loop/live_session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>


#include "bench/atmosphere/standard_atmosphere.h"
#include "bench/core/published_variables.h"
#include "bench/sources/flight/flight_source.h"
#include <array>
#include <string_view>

#include "bench/outputs/screenshot/screenshot_output.h"
#include "bench/outputs/trace/trace_output.h"
#include "tests/support/png_picture.h"
#include "tests/support/still_source.h"

namespace {

using namespace bench;
using namespace bench::loop;
using namespace bench::outputs;
using namespace bench::panel;
namespace fs = std::filesystem;

struct FrameLog : LiveOutput {
    std::vector<FrameTime> times;
    std::vector<std::size_t> gauges;
    int finished = 0;
    void show(const LiveFrame& frame) override {
        times.push_back(frame.time);
        gauges.push_back(frame.views.size());
    }
    void finish() override { ++finished; }
};

std::vector<std::string> lines_of(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

constexpr std::array<std::string_view, 1> knob_panel{FIXTURE_DIR "/knob_gauge.so"};

TEST(LiveSession, RunsTheSourceOnItsClockAndHandsEveryFrameToEveryOutput) {
    const fs::path dir = fs::temp_directory_path() / ("live-session-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    test_support::StillSource source;
    LivePanel panel(source, wall_clock_now_ms(), knob_panel);
    FrameLog log;
    TraceOutput trace(dir / "trace.csv");
    ScreenshotOutput screenshot(dir / "last.png", 0.5, whole_panel(panel.gauges().size()));
    std::vector<LiveOutput*> outputs{&log, &trace, &screenshot};
    SimulatedFrameClock clock(frame_period_ms(18));
    const LiveResult result =
        run_live(panel, source, outputs, nullptr, {.frames_per_second = 18, .speed = 20.0, .seconds = 1.0, .clock = &clock});

    // Frames 55 ms apart on the clock; it ends at the first frame at or after the time given.
    ASSERT_EQ(result.frames, 20);
    EXPECT_DOUBLE_EQ(result.real_seconds, 1.045);
    EXPECT_EQ(log.finished, 1);
    EXPECT_EQ(source.steps, result.frames);
    EXPECT_EQ(source.finished, 1);
    ASSERT_EQ(static_cast<std::int64_t>(log.times.size()), result.frames);
    for (std::size_t i = 1; i < log.times.size(); ++i) {
        EXPECT_GT(log.times[i].panel_ms, log.times[i - 1].panel_ms);
        EXPECT_EQ(log.times[i].elapsed_ms, log.times[i].panel_ms - log.times[i - 1].panel_ms);
        EXPECT_EQ(log.gauges[i], 1u);
    }
    EXPECT_EQ(log.times.back().panel_ms, 20'900) << "twenty times the clock";

    const std::vector<std::string> rows = lines_of(dir / "trace.csv");
    ASSERT_EQ(static_cast<std::int64_t>(rows.size()), result.frames + 1);
    EXPECT_EQ(rows[0].rfind("time_s,sim_time_s,tick,paused,phase,altitude_m,", 0), 0u) << rows[0];
    EXPECT_NE(rows[0].find("knob_gauge.icon2_value"), std::string::npos) << rows[0];
    std::ostringstream last_time;
    last_time.precision(2);
    last_time << std::fixed << static_cast<double>(log.times.back().panel_ms) / 1000.0 << ',';
    EXPECT_EQ(rows.back().rfind(last_time.str(), 0), 0u) << rows.back();

    const test_support::PngPicture picture = test_support::read_png(dir / "last.png");
    EXPECT_EQ(picture.width, panel.layout().size_at(0.5).width);
    EXPECT_EQ(picture.height, panel.layout().size_at(0.5).height);
    fs::remove_all(dir);
}

// A source at a fixed altitude on a day of `qnh_hpa`, with the altimeter set to `setting_hpa`.
struct AltitudeSource : LiveSource {
    AircraftReport report;
    double setting_hpa = contract::standard_pressure_hpa;
    std::string describe() const override { return "altitude source"; }
    const AircraftReport* step(const FrameTime&) override {
        report.cockpit = CockpitState{setting_hpa, radiqon::initial_frequency_bcd};
        return &report;
    }
    const AircraftReport* aircraft() const override { return &report; }
    bool finished() const override { return true; }
};

struct ShownAltitudes : LiveOutput {
    std::vector<double> shown_m, given_m;
    std::vector<bool> finished;
    void show(const LiveFrame& frame) override {
        shown_m.push_back(frame.shown_altitude_m.value_or(-1.0));
        given_m.push_back(frame.variables->as_double(token::altitude));
        finished.push_back(frame.source_finished);
    }
};

// The frame's shown altitude is the one the altimeter was given, on any day:
// the pressure altitude read at the setting agrees with it only on a standard day.
TEST(LiveSession, TheFrameShowsTheAltitudeTheAltimeterWasGiven) {
    struct Case {
        double qnh_hpa, setting_hpa;
        bool standard_reading_agrees;
    };
    for (const Case& day : {Case{contract::standard_pressure_hpa, 1005.0, true}, Case{1025.0, 1005.0, false},
                            Case{1025.0, 1025.0, false}}) {
        AltitudeSource source;
        source.report.state.altitude_m = 1200.0;
        source.report.state.qnh_hpa = day.qnh_hpa;
        source.setting_hpa = day.setting_hpa;
        LivePanel panel(source, default_start_wall_ms);
        ShownAltitudes shown;
        LiveOutput* outputs[] = {&shown};
        run_simulated(panel, source, outputs, 50);
        ASSERT_EQ(shown.shown_m.size(), 1u);
        EXPECT_EQ(shown.shown_m[0], shown.given_m[0]) << "QNH " << day.qnh_hpa << ", set " << day.setting_hpa;
        EXPECT_EQ(shown.shown_m[0] == atmosphere::altimeter_reading_m(1200.0, day.setting_hpa), day.standard_reading_agrees)
            << "QNH " << day.qnh_hpa << ", set " << day.setting_hpa;
        EXPECT_TRUE(shown.finished[0]);
    }
}

}  // namespace
