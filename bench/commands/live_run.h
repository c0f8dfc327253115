// A live session put together from the command line's choices: a source,
// the window (or none), the sound and the files asked for, run until it ends,
// with its errors reported as the bench reports them (a line, exit code 2).
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "bench/outputs/browser/serve_options.h"
#include "bench/loop/live_session.h"
#include "bench/loop/live_source.h"
#include "bench/outputs/sound/sound_settings.h"

namespace bench::live {

// The browser panel's options (`--serve`, `--key`, `--max-viewers`).
struct ServeRunOptions {
    std::string address_and_port;                   // --serve [ADDRESS:]PORT
    std::optional<std::string> key;                 // --key; none: a new one when the panel is open beyond loopback
    std::size_t max_viewers = browser::default_max_viewers;
};

struct LiveRunOptions {
    std::string command = "panel live";             // how the lines it prints name the command
    LiveOptions loop;                               // frame rate, speed, seconds
    double scale = 1.0;                             // the window's size at the start, times the panel's at scale 1
    bool headless = false;                          // no window: the panel runs for its other outputs
    bool sound = true;
    audio::SoundSettings sound_settings;            // --sound-profile and the sound's settings: the device's, the browsers', vario.wav's
    std::optional<std::filesystem::path> trace;     // --trace FILE
    std::optional<std::filesystem::path> screenshot;
    std::string gauges;                             // --gauges: the window's choice of instruments; empty: all
    std::string arrange;                            // --arrange row|column
    std::optional<ServeRunOptions> serve;           // --serve: the panel in web browsers too
    std::optional<std::string> listen;              // --listen: where --serve listens without an ADDRESS
};

// Makes the source. Throws std::runtime_error (bad input, a feed that cannot
// open) with a message for the user.
using SourceMaker = std::function<std::unique_ptr<LiveSource>()>;

// Runs the session; prints a line on how it went on `out` (and with
// --serve, first the addresses to open in a browser), warnings (no sound
// device) on `errors`. Returns 0, or 2 with one line on `errors` when
// it cannot run (no display, a file that cannot be written, a module that
// does not load).
int run_live_panel(const SourceMaker& make_source, const LiveRunOptions& options, std::ostream& out,
                   std::ostream& errors);

}  // namespace bench::live
