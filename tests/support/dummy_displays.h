// An X server with two displays side by side, for windows that go one a
// display: Xorg on its dummy video driver (xserver-xorg-video-dummy), whose
// second output is switched on with xrandr. Xvfb has one output, whatever
// its screens, so SDL sees one display there. Xorg takes a configuration
// file from anywhere only when run as root (the window manager is for the
// tests of full screen); elsewhere the server does not
// start and the test says why and skips. The displays are read through SDL,
// as the panel will read them, before the panel starts.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace test_support {

struct DisplayBounds {
    int x, y, width, height;
};

class DummyDisplays {
public:
    static constexpr DisplayBounds first{0, 0, 1024, 768};
    static constexpr DisplayBounds second{1024, 0, 800, 600};

    // Starts the server; why_not() says why it could not.
    explicit DummyDisplays(const std::filesystem::path& dir) : dir_(dir) {
        if (std::system("command -v Xorg >/dev/null 2>&1 && command -v xrandr >/dev/null 2>&1") != 0) {
            why_not_ = "Xorg or xrandr is not installed (scripts/install-dependencies.sh)";
            return;
        }
        if (!std::filesystem::exists("/usr/lib/xorg/modules/drivers/dummy_drv.so")) {
            why_not_ = "Xorg's dummy video driver is not installed (xserver-xorg-video-dummy)";
            return;
        }
        if (::geteuid() != 0) {
            why_not_ = "Xorg takes a configuration file of a test's own only from root";
            return;
        }
        std::filesystem::create_directories(dir_ / "conf.d");
        std::ofstream(dir_ / "xorg.conf") << "Section \"Device\"\n  Identifier \"dummy\"\n  Driver \"dummy\"\n  VideoRam 64000\nEndSection\n"
                                             "Section \"Screen\"\n  Identifier \"screen\"\n  Device \"dummy\"\n  DefaultDepth 24\n"
                                             "  SubSection \"Display\"\n    Depth 24\n    Virtual 1824 768\n  EndSubSection\nEndSection\n"
                                             "Section \"ServerFlags\"\n  Option \"AutoAddDevices\" \"false\"\n  Option \"AutoAddGPU\" \"false\"\nEndSection\n";
        int fds[2];
        if (::pipe(fds) != 0) {
            why_not_ = "no pipe";
            return;
        }
        const std::string conf = (dir_ / "xorg.conf").string(), conf_dir = (dir_ / "conf.d").string(), log = (dir_ / "Xorg.log").string();
        std::vector<std::string> args{"Xorg", "-displayfd", "1", "-config", conf, "-configdir", conf_dir, "-logfile", log,
                                      "-noreset", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        if (::posix_spawnp(&pid_, "Xorg", &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        std::string number;
        char c = 0;
        while (pid_ > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        if (number.empty()) {
            why_not_ = "Xorg did not start (see " + log + ")";
            return;
        }
        display_ = ":" + number;
        const std::string xrandr = "DISPLAY=" + display_ + " xrandr";
        if (std::system((xrandr + " --addmode DUMMY1 800x600 && " + xrandr +
                         " --output DUMMY0 --mode 1024x768 --pos 0x0 --output DUMMY1 --mode 800x600 --pos 1024x0").c_str()) != 0) {
            why_not_ = "xrandr could not switch the second display on";
            return;
        }
        // SDL reads the outputs as the server last found them; a query of xrandr's makes it look again.
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (;;) {
            std::system((xrandr + " >/dev/null").c_str());
            if (displays_seen_by_sdl() >= 2) break;
            if (std::chrono::steady_clock::now() > give_up) {
                why_not_ = "SDL never saw the second display";
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    ~DummyDisplays() {
        if (manager_ > 0) {
            ::kill(manager_, SIGTERM);
            ::waitpid(manager_, nullptr, 0);
        }
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    DummyDisplays(const DummyDisplays&) = delete;
    DummyDisplays& operator=(const DummyDisplays&) = delete;

    // Starts a window manager (jwm), as a desktop has one: a window's full
    // screen is the window manager's to give. Whether it came up.
    bool start_window_manager() {
        if (std::system("command -v jwm >/dev/null 2>&1") != 0) return false;
        manager_ = ::fork();
        if (manager_ == 0) {
            ::setenv("DISPLAY", display_.c_str(), 1);
            ::execlp("jwm", "jwm", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // It is up once it names itself on the root window.
        const std::string check = "DISPLAY=" + display_ + " xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'";
        for (int attempt = 0; attempt < 100; ++attempt) {
            if (std::system(check.c_str()) == 0) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    const std::string& why_not() const { return why_not_; }
    const std::string& display() const { return display_; }   // ":N"

private:
    // Asked in a child process of its own: SDL's X11 driver keeps some memory
    // to the end, which the leak checker of a sanitized build would report.
    int displays_seen_by_sdl() const {
        const pid_t child = ::fork();
        if (child == 0) {
            ::setenv("DISPLAY", display_.c_str(), 1);
            int count = 0;
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && std::string(SDL_GetCurrentVideoDriver()) == "x11") count = SDL_GetNumVideoDisplays();
            ::_exit(count);
        }
        int status = 0;
        if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return 0;
        return WEXITSTATUS(status);
    }

    std::filesystem::path dir_;
    pid_t pid_ = -1;
    pid_t manager_ = -1;
    std::string display_;
    std::string why_not_;
};

}  // namespace test_support
