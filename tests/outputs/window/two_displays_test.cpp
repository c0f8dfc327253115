// panel live with a window a display, as a home cockpit has them: an X server
// with two displays side by side, the settings file's two layouts each asked
// for on its display. Each window opens on its own display (the second's
// layout, larger than that display, scaled down to fit it), a click in the
// second window turns the altimeter's knob it shows, and each window writes
// its own screenshot. With a window manager, full screen windows fill each
// its display. A display that is not there is refused, naming those that are.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <tuple>

#include "bench/core/panel_session.h"
#include "bench/render/panel_layout.h"
#include "tests/support/dummy_displays.h"
#include "tests/support/panel_command.h"
#include "tests/support/panel_process.h"
#include "tests/support/png_picture.h"
#include "tests/support/trace_csv.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test_support::DisplayBounds;
using test_support::DummyDisplays;

// The second window's layout: the altimeter alone, larger than the second display.
constexpr double cockpit_side_px = 900.0;
constexpr int knob_up_x = 60, knob_y = 282;   // the setting knob's right half, on the altimeter's background

const std::string settings_text =
    "[panel]\nseconds = 7\n[sound]\nvolume = 0\n"
    "[layouts.speeds]\nwidth = 700\nheight = 340\n"
    "fartelo = { x = 20, y = 20, size = 300 }\npollavar = { x = 360, y = 20, size = 300 }\n"
    "[layouts.height]\nwidth = 900\nheight = 900\naltrimo = { x = 0, y = 0, size = 900 }\n";

struct WindowGeometry {
    int x = 0, y = 0, width = 0, height = 0;
};

bool inside(const WindowGeometry& window, const DisplayBounds& display) {
    return window.x >= display.x && window.y >= display.y && window.x + window.width <= display.x + display.width &&
           window.y + window.height <= display.y + display.height;
}

class TwoDisplays : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("panel-two-displays-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "xdotool is not installed (scripts/install-dependencies.sh)";
        server_ = std::make_unique<DummyDisplays>(dir_ / "x");
        if (!server_->why_not().empty()) GTEST_SKIP() << server_->why_not();
        std::ofstream(dir_ / "panel.toml") << settings_text;
    }
    void TearDown() override {
        server_.reset();
        fs::remove_all(dir_);
    }

    std::string x_command(const std::string& command) const {
        const fs::path out = dir_ / "x-output";
        std::system(("DISPLAY=" + server_->display() + " " + command + " > " + out.string() + " 2>/dev/null").c_str());
        std::ifstream in(out);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The window whose title ends in `suffix`, once it is there.
    std::string window_named(const std::string& suffix) const {
        std::string id = x_command("timeout 60 xdotool search --sync --name '" + suffix + "$'");
        return id.substr(0, id.find('\n'));
    }

    WindowGeometry geometry(const std::string& id) const {
        std::map<std::string, int> values;
        std::istringstream lines(x_command("xdotool getwindowgeometry --shell " + id));
        for (std::string line; std::getline(lines, line);) {
            const std::size_t equals = line.find('=');
            if (equals != std::string::npos && line.substr(0, equals) != "SCREEN") values[line.substr(0, equals)] = std::stoi(line.substr(equals + 1));
        }
        return {values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]};
    }

    fs::path dir_;
    std::unique_ptr<DummyDisplays> server_;
};

TEST_F(TwoDisplays, EachLayoutOpensItsWindowOnItsDisplayAndTakesItsOwnClicks) {
    const fs::path trace = dir_ / "trace.csv", screenshot = dir_ / "shot.png";
    test_support::PanelProcess panel({"live", "--config", (dir_ / "panel.toml").string(), "--layout", "speeds@0", "--layout", "height@1",
                                      "--trace", trace.string(), "--screenshot", screenshot.string()},
                                     dir_ / "panel-output", {"DISPLAY=" + server_->display(), "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"});
    const std::string speeds = window_named(" - speeds"), height = window_named(" - height");
    ASSERT_FALSE(speeds.empty()) << panel.output();
    ASSERT_FALSE(height.empty()) << panel.output();
    const WindowGeometry first = geometry(speeds), second = geometry(height);
    EXPECT_TRUE(inside(first, DummyDisplays::first)) << first.x << "," << first.y << " " << first.width << "x" << first.height;
    EXPECT_TRUE(inside(second, DummyDisplays::second)) << second.x << "," << second.y << " " << second.width << "x" << second.height;
    EXPECT_EQ(first.width, 700);
    EXPECT_EQ(first.height, 340);
    EXPECT_EQ(second.height, DummyDisplays::second.height) << "scaled down to the display, not cut";
    EXPECT_EQ(second.width, second.height) << "its shape kept";

    // The knob's right half in the second window, where that window draws the altimeter.
    bench::PanelSession session;
    const bench::GaugeSize altimeter = bench::gauge_size(session.load("altrimo").view());
    const bench::PanelLayout layout(std::span(&altimeter, 1),
                                    bench::GaugeBoxes{{{0, 0, cockpit_side_px, cockpit_side_px}}, false, cockpit_side_px, cockpit_side_px});
    const bench::PanelPlacement placement(layout, second.width, second.height);
    const bench::PixelRect drawn = placement.gauge_rect(0);
    const int x = static_cast<int>(drawn.x + (knob_up_x + 0.5) * placement.gauge_scale_x(0));
    const int y = static_cast<int>(drawn.y + (knob_y + 0.5) * placement.gauge_scale_y(0));
    std::this_thread::sleep_for(2s);
    x_command("xdotool mousemove --window " + height + " " + std::to_string(x) + " " + std::to_string(y) + " click 1");

    ASSERT_EQ(panel.wait(60s), 0) << panel.output();
    const auto rows = test_support::read_trace(trace);
    ASSERT_GE(rows.size(), 10u);
    EXPECT_NE(rows.front().at("altrimo.subscale_value"), rows.back().at("altrimo.subscale_value")) << "the knob did not turn";

    // Each window its picture: the first at the given name, the second numbered.
    const test_support::PngPicture speeds_picture = test_support::read_png(screenshot);
    EXPECT_EQ(speeds_picture.width, first.width);
    EXPECT_EQ(speeds_picture.height, first.height);
    const test_support::PngPicture height_picture = test_support::read_png(dir_ / "shot-2.png");
    EXPECT_EQ(height_picture.width, second.width);
    EXPECT_EQ(height_picture.height, second.height);
}

TEST_F(TwoDisplays, FullScreenWindowsFillEachItsDisplay) {
    ASSERT_TRUE(server_->start_window_manager()) << "jwm (scripts/install-dependencies.sh) did not come up";
    const fs::path screenshot = dir_ / "full.png";
    test_support::PanelProcess panel({"live", "--config", (dir_ / "panel.toml").string(), "--layout", "speeds@0", "--layout", "height@1",
                                      "--full-screen", "--seconds", "5", "--screenshot", screenshot.string()},
                                     dir_ / "panel-output", {"DISPLAY=" + server_->display(), "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"});
    const std::string speeds = window_named(" - speeds"), height = window_named(" - height");
    ASSERT_FALSE(speeds.empty()) << panel.output();
    ASSERT_FALSE(height.empty()) << panel.output();
    // The window manager makes them full screen as they are mapped: give it a moment.
    std::this_thread::sleep_for(1s);
    const WindowGeometry first = geometry(speeds), second = geometry(height);
    EXPECT_EQ(std::make_tuple(first.x, first.y, first.width, first.height),
              std::make_tuple(DummyDisplays::first.x, DummyDisplays::first.y, DummyDisplays::first.width, DummyDisplays::first.height));
    EXPECT_EQ(std::make_tuple(second.x, second.y, second.width, second.height),
              std::make_tuple(DummyDisplays::second.x, DummyDisplays::second.y, DummyDisplays::second.width, DummyDisplays::second.height));
    ASSERT_EQ(panel.wait(60s), 0) << panel.output();
    // Each picture is its whole display, the layout fitted into it.
    const test_support::PngPicture speeds_picture = test_support::read_png(screenshot);
    EXPECT_EQ(speeds_picture.width, DummyDisplays::first.width);
    EXPECT_EQ(speeds_picture.height, DummyDisplays::first.height);
    const test_support::PngPicture height_picture = test_support::read_png(dir_ / "full-2.png");
    EXPECT_EQ(height_picture.width, DummyDisplays::second.width);
    EXPECT_EQ(height_picture.height, DummyDisplays::second.height);
}

TEST_F(TwoDisplays, ADisplayThatIsNotThereIsRefusedNamingThoseThatAre) {
    const test_support::Finished run = test_support::PanelRun("live --config " + (dir_ / "panel.toml").string() + " --layout speeds --layout height@2",
                                                              "DISPLAY=" + server_->display() + " SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0")
                                           .finish();
    EXPECT_EQ(run.exit_code, 2) << run.output;
    EXPECT_NE(run.output.find("no display 2 for the window"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("there are 2: 0 (1024x768 at 0,0), 1 (800x600 at 1024,0)"), std::string::npos) << run.output;
}

}  // namespace
