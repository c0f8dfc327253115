// The bench's script mode: a line-oriented script drives one panel session and
// prints JSON lines. Bad lines stop the script with the file and line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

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

// Writes the picture of a gauge as drawn at the last frame.
using PictureWriter = std::function<void(const GaugeView&, const std::filesystem::path&)>;

class ScriptRunner {
public:
    ScriptRunner(PanelSession& session, std::ostream& out, PictureWriter pictures = {});

    // Runs every line of `script`; `origin` names it in messages. Throws
    // ScriptError or ExpectationFailed with "origin:line: message".
    void run(std::istream& script, std::string_view origin);

    // The gauge the last `load` opened, or null; a caller that loaded the
    // gauge itself hands it over with use_gauge.
    LoadedGauge* current_gauge() const { return gauge_; }
    void use_gauge(LoadedGauge& gauge) { gauge_ = &gauge; }

    static std::string_view help();

private:
    void run_line(const std::vector<std::string>& words);
    LoadedGauge& gauge(const std::string& command);

    PanelSession& session_;
    std::ostream& out_;
    PictureWriter pictures_;
    LoadedGauge* gauge_ = nullptr;
};

// Runs a script file ("-": standard input) on a fresh session; prints messages
// on `errors` and returns the exit code: 0, 1 for a failed expectation, 2 for
// a bad line or a module that cannot be loaded.
int run_script_file(const std::string& file, std::ostream& out, std::ostream& errors, PictureWriter pictures = {});

}  // namespace bench
