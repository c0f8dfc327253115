// `panel live` in a real X server (Xvfb) with a real window: the X pointer
// moved and clicked with xdotool on the variometer's power switch, and the
// trace and the screenshot checked for the instrument switched on and its
// start-up text. The built-in flight runs at twice real time; the glider
// rolls from 12.25 s of panel time on (at rest the variometer switches itself
// off again), and the pilot would switch on at 13.25 s, so the test first
// presses the switch's off side, which makes the pilot keep his hands off.
// The start-up texts are checked for their order, not for the text at one
// instant: on a busy machine the panel's clock starts a little after the
// window appears, and the whole-second clock moves the change of text by up
// to a second.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>


#include "bench/core/panel_session.h"
#include "bench/panel/panel_composition.h"
#include "bench/render/panel_layout.h"
#include "tests/support/png_picture.h"
#include "tests/support/trace_csv.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr double window_scale = 0.8;
constexpr double speed = 2.0;
constexpr double session_seconds = 10.6;       // panel time 21.2 s: about 5 s into the start-up
constexpr auto off_click_at = 1s;              // real time after the window appears; at rest
constexpr auto on_click_at = 8s;               // panel time 16 s: rolling, later than the pilot would
constexpr int power_on_x = 97, power_off_x = 126, power_y = 465;   // the switch's halves on the background

bool on_path(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// A child process with extra environment variables; killed if still running at the end.
class Child {
public:
    Child(std::vector<std::string> args, const std::vector<std::string>& extra_env, int stdout_fd = -1) {
        std::vector<std::string> env = extra_env;
        for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
        std::vector<char*> argv, envp;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (stdout_fd >= 0) posix_spawn_file_actions_adddup2(&actions, stdout_fd, STDOUT_FILENO);
        if (posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Child() {
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool started() const { return pid_ > 0; }
    // The exit code, or -1 when it did not end within `limit`.
    int wait(std::chrono::seconds limit) {
        const auto give_up = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < give_up) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                reaped_ = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(50ms);
        }
        return -1;
    }

private:
    pid_t pid_ = -1;
    bool reaped_ = false;
};

int run(const std::string& command) { return std::system(command.c_str()); }

// Where a background pixel of the variometer lies in the window.
struct WindowPoint {
    int x, y;
};

class PanelInAWindow : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* program : {"Xvfb", "xdotool"}) {
            if (!on_path(program)) GTEST_SKIP() << program << " is not installed (scripts/install-dependencies.sh)";
        }
        panel_ = PANEL_TEST_BINARY;
        dir_ = fs::temp_directory_path() / ("panel-live-window-" + std::to_string(getpid()));
        fs::create_directories(dir_);

        // Xvfb picks a free display and writes its number into the pipe.
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        xvfb_ = std::make_unique<Child>(std::vector<std::string>{"Xvfb", "-displayfd", "1", "-screen", "0", "1600x900x24",
                                                                 "-nolisten", "tcp"},
                                        std::vector<std::string>{}, fds[1]);
        close(fds[1]);
        ASSERT_TRUE(xvfb_->started());
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb did not start";
        display_ = ":" + number;
    }

    void TearDown() override {
        xvfb_.reset();
        if (!dir_.empty()) fs::remove_all(dir_);
    }

    // The window's size and the power switch's halves in it, from the panel's own layout.
    WindowPoint on_window(int background_x, int background_y) const {
        bench::PanelSession session;
        std::vector<bench::GaugeSize> sizes;
        for (std::string_view module : bench::panel::panel_modules) sizes.push_back(bench::gauge_size(session.load(module).view()));
        const bench::PanelLayout layout(sizes);
        const bench::PixelRect window = layout.size_at(window_scale);
        const bench::PanelPlacement placement(layout, window.width, window.height);
        const bench::PixelRect& vario = placement.gauge_rect(0);
        return {static_cast<int>(vario.x + (background_x + 0.5) * placement.gauge_scale_x(0)),
                static_cast<int>(vario.y + (background_y + 0.5) * placement.gauge_scale_y(0))};
    }

    void click_in(const std::string& window_id, WindowPoint point) {
        const std::string command = "DISPLAY=" + display_ + " xdotool mousemove --window " + window_id + " " +
                                    std::to_string(point.x) + " " + std::to_string(point.y) + " click 1";
        ASSERT_EQ(run(command), 0) << command;
    }

    fs::path panel_, dir_;
    std::string display_;
    std::unique_ptr<Child> xvfb_;
};

TEST_F(PanelInAWindow, TheMouseSwitchesTheVariometerOnAndItShowsItsStartUp) {
    ASSERT_EQ(bench::panel::panel_modules[0], "zendavar");
    const WindowPoint power_off = on_window(power_off_x, power_y), power_on = on_window(power_on_x, power_y);
    const fs::path trace = dir_ / "trace.csv", screenshot = dir_ / "window.png";
    std::ostringstream seconds, speed_text, scale;
    seconds << session_seconds;
    speed_text << speed;
    scale << window_scale;
    Child panel({panel_.string(), "live", "--seconds", seconds.str(), "--speed", speed_text.str(), "--scale", scale.str(),
                 "--trace", trace.string(), "--screenshot", screenshot.string()},
                {"DISPLAY=" + display_, "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_TRUE(panel.started());

    // The window appears once the panel is loaded; its id for xdotool.
    const fs::path id_file = dir_ / "window-id";
    ASSERT_EQ(run("DISPLAY=" + display_ + " timeout 60 xdotool search --sync --name '^panel live' > " + id_file.string()), 0);
    const auto appeared = std::chrono::steady_clock::now();
    std::string window_id;
    std::ifstream(id_file) >> window_id;
    ASSERT_FALSE(window_id.empty());

    std::this_thread::sleep_until(appeared + off_click_at);
    click_in(window_id, power_off);
    std::this_thread::sleep_until(appeared + on_click_at);
    click_in(window_id, power_on);
    ASSERT_EQ(panel.wait(std::chrono::seconds(120)), 0);

    // The trace: off while the glider stood and rolled, on from the click, its start-up text.
    const auto rows = test_support::read_trace(trace);
    ASSERT_GE(rows.size(), 10u);
    std::size_t first_on = 0;
    while (first_on < rows.size() && rows[first_on].at("zendavar.vario_needle_hidden") != "0") ++first_on;
    ASSERT_LT(first_on, rows.size()) << "the variometer never came on";
    const double on_at_s = std::stod(rows[first_on].at("time_s"));
    EXPECT_NEAR(on_at_s, std::chrono::duration<double>(on_click_at).count() * speed, 1.5) << "on at the user's click";
    EXPECT_EQ(rows[first_on].at("phase"), "takeoff roll");
    EXPECT_EQ(rows[first_on].at("zendavar.line1"), "NL  FS98E");
    for (std::size_t r = first_on; r < rows.size(); ++r)
        EXPECT_EQ(rows[r].at("zendavar.vario_needle_hidden"), "0") << "row " << r;
    // Greeting, glider name, then the menu line (from four whole seconds on, the
    // needle still pinned): each in turn, never back.
    const std::vector<std::string> startup_texts = {"NL  FS98E", "DG300  40", "MC    0.0"};
    std::size_t shown = 0;
    bool name_shown = false;
    for (std::size_t r = first_on; r < rows.size(); ++r) {
        const std::string& text = rows[r].at("zendavar.line1");
        while (shown < startup_texts.size() && startup_texts[shown] != text) ++shown;
        ASSERT_LT(shown, startup_texts.size()) << "row " << r << ": '" << text << "' out of the start-up's order";
        name_shown = name_shown || shown == 1;
    }
    EXPECT_TRUE(name_shown) << "the glider's name never showed";

    // The screenshot: the window's size, the variometer's face drawn (it is
    // blank while off) and its text display showing characters.
    const test_support::PngPicture picture = test_support::read_png(screenshot);
    ASSERT_GT(picture.width, 0);
    const auto dark_pixels = [&](int background_x0, int background_y0, int background_x1, int background_y1) {
        const WindowPoint a = on_window(background_x0, background_y0), b = on_window(background_x1, background_y1);
        int dark = 0;
        for (int y = a.y; y < b.y; ++y) {
            for (int x = a.x; x < b.x; ++x) {
                const auto [red, green, blue] = picture.at(x, y);
                if (red + green + blue < 150) ++dark;
            }
        }
        return dark;
    };
    EXPECT_GT(dark_pixels(90, 560, 290, 595), 40) << "characters on the text display";
    EXPECT_GT(dark_pixels(120, 120, 270, 270), 100) << "the dial's figures and needle";
}

}  // namespace
