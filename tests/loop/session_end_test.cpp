// How a live session ends, and what it leaves: Ctrl-C, SIGTERM and SIGHUP end it as
// quitting the window does, headless too and whatever the source, with the
// trace, the screenshot and the recording written; the files asked for are
// checked before the session runs; and at the end every output is finished
// even when one of them fails, each failure named.
#include "bench/loop/live_session.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/core/interrupt_request.h"
#include "bench/sources/flight/flight_source.h"
#include "bench/outputs/trace/trace_output.h"
#include "tests/support/panel_process.h"
#include "tests/support/png_picture.h"
#include "tests/support/still_source.h"
#include "tests/support/trace_csv.h"

namespace {

using namespace bench;
using namespace bench::loop;
using namespace bench::outputs;
using namespace std::chrono_literals;
namespace fs = std::filesystem;
using ::testing::HasSubstr;

const fs::path fixtures = REPLAY_FIXTURES_DIR;

class SessionEnd : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("panel-session-end-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Whether a temporary of `name` is being written in the folder: the session has set up its outputs.
    bool writing(const std::string& name) const {
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (entry.path().filename().string().starts_with("." + name + ".tmp-")) return true;
        }
        return false;
    }
    fs::path dir;
};

// A source that never runs out (test_support::StillSource), and an output whose file cannot be written.

struct UnwritableOutput : LiveOutput {
    void show(const LiveFrame&) override {}
    void finish() override { throw std::runtime_error("shot.png: cannot write: No space left on device"); }
};

TEST_F(SessionEnd, ASignalEndsTheLoopAndEveryOutputIsFinishedThoughOneFails) {
    test_support::StillSource source;
    LivePanel panel(source, wall_clock_now_ms());
    UnwritableOutput unwritable;
    TraceOutput trace(dir / "trace.csv");
    std::vector<LiveOutput*> outputs{&unwritable, &trace};

    const InterruptRequest signals;
    std::raise(SIGTERM);
    try {
        run_live(panel, source, outputs, nullptr, {.seconds = 5.0});   // the signal ends it long before
        FAIL() << "the unwritable output's failure is not reported";
    } catch (const SessionEndError& error) {
        EXPECT_THAT(error.messages, ::testing::ElementsAre(HasSubstr("shot.png: cannot write")));
    }
    EXPECT_EQ(test_support::read_trace(dir / "trace.csv").size(), 1u)
        << "the trace is written although the output before it failed, with the one frame a stop before the first lets run";
    EXPECT_EQ(source.finished, 1) << "the source's files are finished too";
}

// Ctrl-C or SIGTERM to a headless session, for each kind of source and
// with browsers: it ends at once with exit code 0, writes what it has and
// says which signal ended it.
TEST_F(SessionEnd, CtrlCAndSigtermEndAHeadlessSessionWhicheverTheSourceWritingItsFiles) {
    // A free UDP port for the feed, found by asking the system.
    const int probe = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    const std::string port = std::to_string(ntohs(address.sin_port));
    ::close(probe);

    const fs::path recording = dir / "take.rec";
    const struct Case {
        const char* name;
        std::vector<std::string> args;
        int signal;
    } cases[] = {
        {"built-in flight", {"live"}, SIGINT},
        {"flight log", {"replay", (fixtures / "climb_and_glide.igc").string(), "--live"}, SIGTERM},
        {"simulator feed", {"live", "--feed", "condor:" + port, "--record", recording.string()}, SIGTERM},
        {"built-in flight served to browsers", {"live", "--serve", "127.0.0.1:0"}, SIGTERM},
        {"built-in flight, its terminal closed", {"live"}, SIGHUP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path trace = dir / "trace.csv", screenshot = dir / "last.png";
        fs::remove(trace);
        fs::remove(screenshot);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--headless", "--seconds", "120", "--trace", trace.string(), "--screenshot", screenshot.string()});
        test_support::PanelProcess panel(args, dir / "output.txt", {"SDL_AUDIODRIVER=dummy"});
        ASSERT_TRUE(test_support::wait_until([&] { return writing("trace.csv"); }, 60s)) << panel.output();
        std::this_thread::sleep_for(1500ms);   // some frames
        panel.signal(c.signal);
        EXPECT_EQ(panel.wait(40s), 0) << panel.output();
        EXPECT_THAT(panel.output(), HasSubstr(c.signal == SIGINT ? "ended by Ctrl-C" : c.signal == SIGHUP ? "ended by SIGHUP" : "ended by SIGTERM"));
        EXPECT_GT(test_support::read_trace(trace).size(), 1u) << "rows of the frames before the signal";
        EXPECT_GT(test_support::read_png(screenshot).width, 100);
        if (c.args.front() == "live" && c.args.size() > 2) {
            std::ifstream in(recording);
            std::string first_line;
            std::getline(in, first_line);
            EXPECT_THAT(first_line, HasSubstr("feed recording")) << "the recording is written";
        }
    }
}

TEST_F(SessionEnd, AFileThatCannotBeWrittenEndsTheCommandBeforeTheSessionRuns) {
    const fs::path trace = dir / "trace.csv";
    test_support::PanelProcess panel({"live", "--headless", "--seconds", "90", "--trace", trace.string(), "--screenshot",
                                      (dir / "no-such-folder" / "last.png").string()},
                                     dir / "output.txt", {"SDL_AUDIODRIVER=dummy"});
    EXPECT_EQ(panel.wait(30s), 2) << "the session ran: " << panel.output();
    EXPECT_THAT(panel.output(), HasSubstr("no-such-folder/last.png: cannot write"));
    EXPECT_FALSE(fs::exists(trace));
    EXPECT_FALSE(writing("trace.csv")) << "no temporary left";
}

TEST_F(SessionEnd, AnOutputThatFailsAtTheEndIsNamedAndTheOthersAreWritten) {
    if (!fs::is_character_file("/dev/full")) GTEST_SKIP() << "no /dev/full to fail a write";
    const fs::path trace = dir / "trace.csv";
    test_support::PanelProcess panel(
        {"live", "--headless", "--seconds", "1", "--trace", trace.string(), "--screenshot", "/dev/full"},
        dir / "output.txt", {"SDL_AUDIODRIVER=dummy"});
    EXPECT_EQ(panel.wait(30s), 2) << panel.output();
    EXPECT_THAT(panel.output(), HasSubstr("panel live: /dev/full: cannot write: No space left on device"));
    EXPECT_GT(test_support::read_trace(trace).size(), 1u) << panel.output();
}

}  // namespace
