// `panel replay --live` run as a user runs it, without a window: a small
// made-up flight (a climb at +2 m/s and 100 km/h TAS, a glide at -1.5 m/s
// and 120 km/h) played 30 times faster, its trace following the log until
// the log's end; and the window's options refused without --live.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/panel_command.h"
#include "tests/support/trace_csv.h"

namespace {

namespace fs = std::filesystem;
using test_support::Finished;
using test_support::PanelRun;
using test_support::TraceRow;

const fs::path fixtures = REPLAY_FIXTURES_DIR;
// No sound device is opened: SDL's silent driver takes the sound.
const std::string silent = "SDL_AUDIODRIVER=dummy";

double number(const TraceRow& row, const std::string& column) { return std::stod(row.at(column)); }

TEST(ReplayLive, TheTracePlaysTheLogFasterUntilItsEnd) {
    // Fast, yet slow enough that a busy machine's stall of a frame or two
    // leaves rows in every stretch below.
    constexpr int speed = 30;
    const fs::path trace = fs::path(testing::TempDir()) / "replay-live.csv";
    fs::remove(trace);
    const Finished finished =
        PanelRun("replay " + (fixtures / "climb_and_glide.igc").string() + " --live --headless --speed " + std::to_string(speed) + " --seconds 30 --trace " +
                     trace.string(),
                 silent)
            .finish();
    ASSERT_EQ(finished.exit_code, 0) << finished.output;
    EXPECT_NE(finished.output.find("panel replay: flight log climb_and_glide.igc of 2024-05-04"), std::string::npos)
        << finished.output;
    const auto rows = test_support::read_trace(trace);
    ASSERT_GT(rows.size(), 120u) << "about 10 s at 18 frames a second";

    // The replay's time is the log's from its first fix (12:00:00), at `speed` times the real pace;
    // the session ends at the log's end, 30 s after the landing, within a frame or two.
    constexpr double log_end_s = 314.0, frame_s = speed / 18.0;
    EXPECT_DOUBLE_EQ(number(rows.back(), "sim_time_s"), log_end_s);
    EXPECT_LT(number(rows.back(), "time_s"), log_end_s + 2.5 * frame_s);

    // Where the log is steady, the gauges show what it holds.
    struct Stretch {
        double from_s, to_s;
        double airspeed_kt;        // the logged TAS, indicated, within the air density's few per cent
        const char* phase;
    };
    const Stretch stretches[] = {
        {0.0, 38.0, 0.0, "before takeoff"},
        {66.0, 148.0, 100.0 / 1.852, "cruise"},
        {156.0, 268.0, 120.0 / 1.852, "cruise"},
        {296.0, 314.0, 0.0, "at rest"},
    };
    std::vector<int> rows_in(std::size(stretches));
    double needle_at_climb_start = 0.0, needle_at_climb_end = 0.0, needle_at_glide_end = 0.0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TraceRow& row = rows[i];
        const double t = number(row, "sim_time_s");
        if (i > 0 && t < log_end_s) {
            EXPECT_EQ(number(row, "tick"), number(rows[i - 1], "tick") + 1) << t << " s: a tick a frame while the log plays";
        }
        for (std::size_t k = 0; k < std::size(stretches); ++k) {
            const Stretch& stretch = stretches[k];
            if (t < stretch.from_s || t > stretch.to_s) continue;
            ++rows_in[k];
            EXPECT_NEAR(number(row, "fartelo.airspeed_needle_value"), stretch.airspeed_kt, 0.03 * stretch.airspeed_kt + 0.01)
                << t << " s";
            EXPECT_EQ(row.at("phase"), stretch.phase) << t << " s";
        }
        if (t > 60.0 && t < 280.0) {
            EXPECT_EQ(row.at("zendavar.power_switch_value"), "1.0000") << t << " s: the pilot keeps the variometer on in the air";
            EXPECT_GT(number(row, "pressure_setting_hpa"), 1013.25) << "the altimeter set to the field's 180 m";
        }
        const double needle = number(row, "zendavar.vario_needle_value");
        if (t <= 70.0) needle_at_climb_start = needle;
        if (t <= 150.0) needle_at_climb_end = needle;
        if (t <= 270.0) needle_at_glide_end = needle;
    }
    for (std::size_t k = 0; k < std::size(stretches); ++k) EXPECT_GE(rows_in[k], 3) << "stretch from " << stretches[k].from_s << " s";
    // The needle's damping counts frames: this much faster it cannot settle, but it goes the log's way.
    EXPECT_GT(needle_at_climb_end, needle_at_climb_start + 100.0);
    EXPECT_LT(needle_at_glide_end, needle_at_climb_end - 100.0);
}

TEST(ReplayLive, TheWindowsOptionsGoWithLive) {
    const std::string log = (fixtures / "climb_and_glide.igc").string();
    for (const char* args : {"--headless", "--trace x.csv", "--speed 4", "--serve 0", "--gauges zendavar", "--live --out folder"}) {
        const Finished finished = PanelRun("replay " + log + " " + args, silent).finish();
        EXPECT_EQ(finished.exit_code, 2) << args << ": " << finished.output;
        EXPECT_NE(finished.output.find("--live"), std::string::npos) << args << ": " << finished.output;
    }
}

}  // namespace
