// The bench's script mode: a line-oriented script drives one panel session and
// prints JSON lines. Bad lines stop the script with the file and line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bench/core/panel_session.h"

namespace bench {

// A line the script cannot run: bad syntax, an unknown module, a click with
// nothing loaded. Exit code 2.
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An `expect` line whose expectation does not hold. Exit code 1.
struct ExpectationFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A long command stopped by Ctrl-C or SIGTERM. Exit code 130 (143), as for a process the signal ends.
struct ScriptInterrupted : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// How much one line may ask for. The most frames of `frame` and `run` and
// calls of `hold`: a simulated month at 20 frames a second is 53 568 000.
struct ScriptLimits {
    std::int64_t most_repeats = 100'000'000;
};

// Writes the picture of a gauge as drawn at the last frame.
using PictureWriter = std::function<void(const GaugeView&, const std::filesystem::path&)>;

class ScriptRunner {
public:
    using Words = std::vector<std::string>;

    // One script command: its name (two words for a form of `expect` chosen by
    // its second word), how a line writes it, what it does, how many words its
    // line may have, and the member that runs it. One table of these drives
    // both the dispatch and `panel script --help`.
    struct Command {
        std::string_view name;
        std::string_view usage;
        std::string_view description;
        std::size_t least_words;
        std::size_t most_words;
        void (ScriptRunner::*run)(const Words& words);
    };

    // Takes the session's events: each applies to its variables as it is sent.
    ScriptRunner(PanelSession& session, std::ostream& out, PictureWriter pictures = {}, ScriptLimits limits = {});

    // Runs every line of `script`; `origin` names it in messages. Throws
    // ScriptError, ExpectationFailed or ScriptInterrupted (Ctrl-C while an
    // InterruptRequest lives) with "origin:line: message". A UTF-8
    // byte-order mark before the first line is skipped.
    void run(std::istream& script, std::string_view origin);

    // A caller that loaded the gauge itself hands it over; later commands act on it.
    void use_gauge(LoadedGauge& gauge) { gauge_ = &gauge; }

    // Every command, in the order the help lists them.
    static std::span<const Command> commands();
    // What a script may say: the commands, what the host simulates, the exit codes.
    static std::string help();

private:
    void run_line(const Words& words);
    LoadedGauge& gauge(const std::string& command);
    static bool interrupted();
    // Throws ScriptInterrupted, "interrupted after `done` of `total` `what`", on Ctrl-C.
    static void stop_if_interrupted(std::int64_t done, std::int64_t total, const char* what);

    // The commands; each gets the line's words, its name first.
    void set_time(const Words& words);
    void load(const Words& words);
    void set_variable(const Words& words);
    void advance(const Words& words);
    void frames(const Words& words);
    void run_frames(const Words& words);
    void click(const Words& words);
    void hold(const Words& words);
    void install(const Words& words);
    void initialize(const Words& words);
    void kill(const Words& words);
    void show(const Words& words);
    void events(const Words& words);
    void png(const Words& words);
    void expect_element(const Words& words);
    void expect_events(const Words& words);
    void expect_variable(const Words& words);

    PanelSession& session_;
    std::ostream& out_;
    PictureWriter pictures_;
    ScriptLimits limits_;
    LoadedGauge* gauge_ = nullptr;
};

// Runs a script file ("-": standard input) on a fresh session; prints messages
// on `errors` and returns the exit code: 0, 1 for a failed expectation, 2 for
// a bad line, a module that cannot be loaded or a script that cannot be read,
// 130 when Ctrl-C stopped it (143 for SIGTERM).
int run_script_file(const std::string& file, std::ostream& out, std::ostream& errors, PictureWriter pictures = {});

}  // namespace bench
