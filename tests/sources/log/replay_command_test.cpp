// `panel replay` run as a user runs it, on what is not a plain log file (a
// device is refused at once, a pipe is read once a program writes into it,
// and the panel says that it waits), and its progress in a pipe: plain lines
// every few per cent, not one endless line of carriage returns.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/panel_command.h"
#include "tests/support/panel_process.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ::testing::HasSubstr;
using test_support::Finished;
using test_support::PanelRun;

const fs::path fixtures = REPLAY_FIXTURES_DIR;

class ReplayCommand : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("panel-replay-command-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(ReplayCommand, ADeviceIsNoFlightLog) {
    // Read as a log, /dev/zero is one endless line that fills the memory.
    test_support::PanelProcess panel({"replay", "/dev/zero", "--out", (dir / "out").string()}, dir / "output.txt");
    EXPECT_EQ(panel.wait(30s), 2) << panel.output();
    EXPECT_THAT(panel.output(), HasSubstr("/dev/zero: neither a regular file nor a pipe"));
}

TEST_F(ReplayCommand, APipeIsReadOnceAProgramWritesTheLogIntoIt) {
    const fs::path pipe = dir / "log.igc";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    test_support::PanelProcess panel({"replay", pipe.string(), "--out", (dir / "out").string()}, dir / "output.txt");
    ASSERT_TRUE(test_support::wait_until([&] { return panel.output().find("waiting for a program") != std::string::npos; }, 20s))
        << panel.output();
    EXPECT_THAT(panel.output(), HasSubstr(pipe.string() + ": a pipe: waiting for a program to write the flight log into it"));
    {
        std::ifstream log(fixtures / "climb_and_glide.igc", std::ios::binary);
        std::ofstream writer(pipe, std::ios::binary);
        writer << log.rdbuf();
    }
    EXPECT_EQ(panel.wait(60s), 0) << panel.output();
    EXPECT_TRUE(fs::exists(dir / "out" / "summary.txt"));
}

TEST_F(ReplayCommand, InAPipeTheProgressIsAPlainLineEveryFewPerCent) {
    const Finished finished =
        PanelRun("replay " + (fixtures / "climb_and_glide.igc").string() + " --out " + (dir / "out").string()).finish();
    ASSERT_EQ(finished.exit_code, 0) << finished.output;
    EXPECT_EQ(finished.output.find('\r'), std::string::npos) << finished.output;
    // Every minute of the log's five, each past a step of 5 per cent, and the end.
    EXPECT_THAT(finished.output, HasSubstr("panel replay: 12:00:00 UTC,   0%"));
    EXPECT_THAT(finished.output, HasSubstr("panel replay: 12:01:00 UTC,  19%"));
    EXPECT_THAT(finished.output, ::testing::ContainsRegex("panel replay: 12:05:1[0-9] UTC, 100%  +[0-9]+ m +[0-9]+ km/h\n"));
}

}  // namespace
