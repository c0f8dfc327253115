// How `panel fly` and `panel replay` end on a signal, run as a user runs
// them: Ctrl-C, SIGTERM and a closed terminal (SIGHUP) at any moment either
// stop the run with the signal's exit code and nothing written, or, too
// late to stop, let it finish and say so; a wait for a pipe's writer ends
// on one signal; and a reader that goes away (`panel fly | head -1`) leaves
// a whole folder and an error, not a killed run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/panel_process.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using ::testing::HasSubstr;

const fs::path climb_and_glide = fs::path(REPLAY_FIXTURES_DIR) / "climb_and_glide.igc";

class StopSignals : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("panel-stop-signals-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The hidden temporaries of a write under the folder, by name.
    std::vector<std::string> temporaries() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            if (entry.path().filename().string().find(".tmp-") != std::string::npos) found.push_back(entry.path().string());
        }
        return found;
    }
    fs::path dir;
};

std::string signal_name(int signal) {
    switch (signal) {
        case SIGINT: return "Ctrl-C";
        case SIGTERM: return "SIGTERM";
        case SIGHUP: return "SIGHUP";
        default: return "signal " + std::to_string(signal);
    }
}

// A signal early, half way and at the very end of each folder run: whenever
// it comes, the run either stopped and wrote nothing, or finished and said
// the stop came too late. Never a silent success, never a temporary left.
TEST_F(StopSignals, ASignalAtAnyMomentOfAFolderRunStopsItOrIsSaidToHaveComeTooLate) {
    const struct Case {
        const char* command;
        const char* after;   // the progress line the signal follows
        int signal;
    } cases[] = {
        {"fly", "panel fly: 3:00 ", SIGHUP},
        {"fly", "panel fly: 12:00 ", SIGTERM},
        {"fly", "panel fly: 24:23  at rest", SIGTERM},
        {"fly", "panel fly: 24:23  at rest", SIGHUP},
        {"fly", "panel fly: 24:23  at rest", SIGINT},
        {"replay", "panel replay: ", SIGHUP},
        {"replay", "100%", SIGTERM},
        {"replay", "100%", SIGINT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + signal_name(c.signal) + " after '" + c.after + "'");
        const fs::path out = dir / "out";
        fs::remove_all(out);
        std::vector<std::string> args{c.command};
        if (std::string(c.command) == "replay") args.push_back(climb_and_glide.string());
        args.insert(args.end(), {"--out", out.string()});
        test_support::PanelProcess panel(args, dir / "output.txt");
        ASSERT_TRUE(test_support::wait_until([&] { return panel.output().find(c.after) != std::string::npos || !panel.running(); }, 60s));
        panel.signal(c.signal);
        const int exit_code = panel.wait(60s);
        const std::string output = panel.output();
        if (exit_code == 0) {
            EXPECT_THAT(output, HasSubstr(signal_name(c.signal) + " came as " + (out / "").string() + " was written: finished before the stop"));
            EXPECT_TRUE(fs::exists(out / "summary.txt")) << output;
        } else {
            EXPECT_EQ(exit_code, 128 + c.signal) << output;
            EXPECT_THAT(output, HasSubstr("panel " + std::string(c.command) + ": stopped by " + signal_name(c.signal)));
            EXPECT_THAT(output, HasSubstr("nothing written"));
            EXPECT_FALSE(fs::exists(out)) << "the folder it made is gone: " << output;
        }
        EXPECT_THAT(temporaries(), ::testing::IsEmpty());
    }
}

// Opening a pipe waits for a program to write into it; one SIGTERM ends the
// wait, as a service manager's stop expects.
TEST_F(StopSignals, OneSignalEndsTheWaitForAPipesWriter) {
    const fs::path pipe = dir / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::vector<std::vector<std::string>> commands{
        {"replay", pipe.string(), "--out", (dir / "out").string()},
        {"live", "--headless", "--feed", "file:" + pipe.string(), "--trace", (dir / "trace.csv").string()},
        {"live", "--headless", "--feed", "nmea-file:" + pipe.string(), "--trace", (dir / "trace.csv").string()},
    };
    for (const std::vector<std::string>& args : commands) {
        SCOPED_TRACE(args.front() + " " + args[args.front() == "replay" ? 1 : 3]);
        test_support::PanelProcess panel(args, dir / "output.txt", {"SDL_AUDIODRIVER=dummy"});
        ASSERT_TRUE(test_support::wait_until([&] { return panel.output().find("waiting for a program to write") != std::string::npos; }, 30s))
            << panel.output();
        panel.signal(SIGTERM);
        EXPECT_EQ(panel.wait(20s), 143) << panel.output();
        EXPECT_THAT(panel.output(), HasSubstr("stopped by SIGTERM while waiting for a program to write into " + pipe.string()));
        EXPECT_FALSE(fs::exists(dir / "out"));
        EXPECT_FALSE(fs::exists(dir / "trace.csv"));
    }
}

// The reader of the output goes after one line: the flight goes on to write
// its whole folder, and the lost output is an error, not a killed run.
TEST_F(StopSignals, AReaderThatGoesAwayLeavesAWholeFolderAndAnError) {
    const fs::path pipe = dir / "output-pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    test_support::PanelProcess panel({"fly", "--out", (dir / "out").string()}, pipe);
    char byte = 0;
    const bool read_a_line = test_support::wait_until([&] {
        while (::read(reader, &byte, 1) == 1) {
            if (byte == '\n') return true;
        }
        return false;
    }, 30s);
    ::close(reader);   // as `head -1` does
    ASSERT_TRUE(read_a_line);
    EXPECT_EQ(panel.wait(60s), 2) << "141 is a run killed by SIGPIPE";
    EXPECT_TRUE(fs::exists(dir / "out" / "summary.txt"));
    EXPECT_TRUE(fs::exists(dir / "out" / "vario.wav"));
    EXPECT_THAT(temporaries(), ::testing::IsEmpty());
}

}  // namespace
