// The panel's one frame loop: a source, the panel and its outputs, driven
// on a clock until the user quits (the window, Ctrl-C or SIGTERM), the time
// given runs out or the source has no more to give. On the real clock it is a
// live session at a steady frame rate; on a simulated clock (frame_clock.h)
// the folder commands and the tests run the same frames as fast as they go.
// See live_source.h for a frame's order and frame_loop.h for one frame.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/core/command_errors.h"
#include "bench/loop/frame_clock.h"
#include "bench/loop/live_output.h"
#include "bench/loop/live_panel.h"
#include "bench/loop/live_source.h"

namespace bench::loop {

inline constexpr int default_frames_per_second = 18;   // the rate the instruments' damping was made for

// A frame's period at a frame rate, whole milliseconds: 55 ms at 18 frames a second.
constexpr std::int64_t frame_period_ms(int frames_per_second) { return 1000 / frames_per_second; }

struct LiveOptions {
    int frames_per_second = default_frames_per_second;
    double speed = 1.0;                    // panel time runs this many times faster than the clock
    std::optional<double> seconds;         // the clock's seconds until the session ends by itself
    FrameClock* clock = nullptr;           // none: the real clock at frames_per_second
};

// What the user switches during a session.
struct SessionSwitches {
    bool paused = false;   // the simulation stands still (the tick counter with it)
    bool muted = false;
    std::int64_t sound_demos = 0;   // times the user asked for the sound's demo
    bool quit = false;
};

// The user's side of a session: a window's mouse and keys.
class LiveControls {
public:
    virtual ~LiveControls() = default;
    // Before each frame: the input since the last, applied to the panel
    // (presses, held buttons) and to the switches.
    virtual void poll(LivePanel& panel, SessionSwitches& switches, std::int64_t real_ms) = 0;
};

struct LiveResult {
    std::int64_t frames = 0;
    std::int64_t dropped_frames = 0;
    double real_seconds = 0.0;
    std::string ended_by;          // "Ctrl-C" or "SIGTERM" when a signal ended the session, else empty
    // The source's pilot's clicks that hit no control of their gauge (a
    // misplaced click), and those left out because the user was working that gauge.
    std::size_t pilot_clicks_missed = 0;
    std::size_t pilot_clicks_let_go = 0;
};

// The session ended, and what it had could not all be written: the error
// that ended it (if one did) and each output or source file that failed,
// one message each, every one naming its file.
struct SessionEndError : ErrorList {
    using ErrorList::ErrorList;
};

// Runs the session. Without controls it ends when the source is finished
// (or the seconds run out); Ctrl-C and SIGTERM end it as the window's quit
// does. However it ends, every output and then the source are finished,
// each even when another fails; an exception from the modules, the source or
// an output passes on after that, and outputs that failed to finish are
// reported together in a SessionEndError.
LiveResult run_live(LivePanel& panel, LiveSource& source, std::span<LiveOutput* const> outputs, LiveControls* controls,
                    const LiveOptions& options);

// The same loop on a simulated clock of `frame_ms` at speed 1 without
// controls: frames as fast as the machine goes until the source is finished
// (or Ctrl-C or SIGTERM comes: `ended_by` says which).
LiveResult run_simulated(LivePanel& panel, LiveSource& source, std::span<LiveOutput* const> outputs, std::int64_t frame_ms);

// The wall clock now, in milliseconds since 1970: where a live session's panel clock starts.
std::int64_t wall_clock_now_ms();

}  // namespace bench::loop
