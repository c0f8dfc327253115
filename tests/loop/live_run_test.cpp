// A live session put together from a command line with the outputs of the
// registry: which outputs each command line makes, what it refuses, the
// files before the window, a signal named on the last line when outputs
// have controls, and a session that nothing would take the frames of
// refused. On the simulated clock, the sound on SDL's silent driver.
#include "bench/commands/live_run.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "bench/commands/output_registry.h"
#include "bench/commands/live_run_options.h"
#include "tests/support/still_source.h"

namespace {

using namespace bench;
using namespace bench::loop;
using namespace bench::outputs;
namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// A source that has given all it has after a few frames.
class ShortSource : public test_support::StillSource {
public:
    std::string describe() const override { return "five frames"; }
    bool finished() const override { return ticks.ticks() >= 5; }
};

// Words split at spaces, read as CLI11 reads a command's.
std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> split;
    std::istringstream in(text);
    for (std::string word; in >> word;) split.push_back(word);
    std::reverse(split.begin(), split.end());   // CLI11 reads them last first
    return split;
}

class LiveRun : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        dir = fs::temp_directory_path() / ("live-run-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // `args` with DIR standing for the test's folder.
    std::string in_dir(std::string args) const {
        for (std::size_t at; (at = args.find("DIR")) != std::string::npos;) args.replace(at, 3, dir.string());
        return args;
    }
    // The run's options as the command line `args` sets them.
    void parse(LiveRunOptions& run, const std::string& args) const {
        CLI::App command;
        add_live_run_options(command, run, "speed");
        command.parse(words(in_dir(args)));
    }
    // Runs the session of `args` on a short source and the simulated clock; returns its exit code.
    int run(const std::string& args, std::span<const OutputDescriptor* const> registry = output_registry(),
            bool source_writes_file = false) {
        LiveRunOptions options(registry, "panel test");
        parse(options, args);
        SimulatedFrameClock clock(frame_period_ms(default_frames_per_second));
        options.loop.clock = &clock;
        options.source_writes_file = source_writes_file;
        return run_live_panel([] { return std::make_unique<ShortSource>(); }, options, out, errors);
    }
    fs::path dir;
    std::ostringstream out, errors;
};

TEST_F(LiveRun, EachOutputIsMadeOnlyWhenTheCommandLineAsksForIt) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);   // a window nobody sees, chosen so that it opens
    const struct Case {
        const char* args;
        std::vector<std::string_view> made;
        bool sound_heard;
    } cases[] = {
        {"--headless", {"sound"}, true},
        {"--headless --volume 0", {"sound"}, false},
        {"--headless --trace DIR/t.csv --screenshot DIR/s.png", {"trace", "screenshot", "sound"}, true},
        {"--screenshot DIR/s.png", {"window", "sound"}, true},   // the window writes what it shows
        {"--headless --serve 127.0.0.1:0", {"sound", "browser"}, true},
    };
    ShortSource source;
    LivePanel panel(source, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        LiveRunOptions run(output_registry(), "panel test");
        parse(run, c.args);
        const OutputSession session{run.command, panel, source.describe(), run.loop.frames_per_second, run.outputs.shared(),
                                    out, errors};
        const std::vector<MadeOutput> made = run.outputs.make(session);
        std::vector<std::string_view> names;
        for (const MadeOutput& output : made) {
            names.push_back(output.name);
            if (output.name == "sound") {
                EXPECT_EQ(output.idle, !c.sound_heard);
            }
            EXPECT_EQ(output.controls != nullptr, output.name == "window" || output.name == "browser") << output.name;
        }
        EXPECT_EQ(names, c.made);
    }
    ::unsetenv("SDL_VIDEODRIVER");
    EXPECT_THAT(out.str(), HasSubstr("panel test: the panel in a browser: http://127.0.0.1:"));
}

TEST_F(LiveRun, OptionsThatCannotBeTakenAreRefused) {
    for (const char* args : {"--arrange diagonal", "--gauges zendavar,nothing", "--dead-band 1:0", "--serve nowhere:x",
                             "--key no", "--volume 101", "--tracee DIR/t.csv"}) {
        LiveRunOptions options(output_registry(), "panel test");
        EXPECT_THROW(parse(options, args), CLI::ParseError) << args;
    }
    // What only the session sees: the browsers' options without --serve.
    EXPECT_EQ(run("--headless --key abcdefgh12"), 2);
    EXPECT_THAT(errors.str(), HasSubstr("panel test: --key and --max-viewers go with --serve"));
}

TEST_F(LiveRun, AFileThatCannotBeWrittenEndsTheCommandBeforeAWindowIsOpened) {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) ::unsetenv(variable);
    EXPECT_EQ(run("--trace DIR/no-such-folder/t.csv"), 2);
    EXPECT_THAT(errors.str(), HasSubstr("no-such-folder/t.csv: cannot write"));
    EXPECT_THAT(errors.str(), Not(HasSubstr("display"))) << "the window was tried first";
}

// An output with controls, as a window is, that sends the process SIGTERM at its third frame.
class SignalAtThirdFrame : public LiveOutput, public LiveControls {
public:
    void show(const LiveFrame& frame) override {
        if (frame.index == 2) std::raise(SIGTERM);
    }
    void poll(LivePanel&, SessionSwitches&, std::int64_t) override {}
};

class SignalOptions : public OutputOptions {
public:
    std::vector<CLI::Option*> add_to(CLI::App&, SharedOutputOptions&) override { return {}; }
    std::optional<MadeOutput> make(const OutputSession&) const override {
        auto output = std::make_unique<SignalAtThirdFrame>();
        LiveControls* controls = output.get();
        return MadeOutput(std::move(output), controls);
    }
};

const OutputDescriptor signal_output{"signal", "", OutputStage::window,
                                     [] () -> std::unique_ptr<OutputOptions> { return std::make_unique<SignalOptions>(); }};

TEST_F(LiveRun, ASignalIsNamedOnTheLastLineWhenAnOutputHasControls) {
    const OutputDescriptor* const registry[] = {&signal_output};
    EXPECT_EQ(run("--seconds 60", registry), 0) << errors.str();
    EXPECT_THAT(out.str(), HasSubstr("panel test: five frames, 3 frames in "));
    EXPECT_THAT(out.str(), HasSubstr(", ended by SIGTERM\n"));
}

TEST_F(LiveRun, ASessionThatNothingWouldTakeTheFramesOfIsRefused) {
    const struct Case {
        const char* args;
        bool source_writes_file;
        int exit_code;
    } cases[] = {
        {"--headless --volume 0", false, 2},
        {"--headless --volume 0 --seconds 1", false, 0},   // it ends by itself: the user asked for that
        {"--headless --volume 0", true, 0},                // the source's recording takes them
        {"--headless", false, 0},                          // the sound does
        {"--headless --volume 0 --trace DIR/t.csv", false, 0},
    };
    for (const Case& c : cases) {
        errors.str("");
        EXPECT_EQ(run(c.args, output_registry(), c.source_writes_file), c.exit_code) << c.args << ": " << errors.str();
    }
    run("--headless --volume 0");
    EXPECT_EQ(errors.str(), "panel test: nothing would take the panel's frames: no window (--headless), no sound, and no "
                            "--trace, --screenshot, --serve or --nmea-out (--seconds N runs it all the same)\n");
}

}  // namespace
