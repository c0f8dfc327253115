// What drives the panel. A source stands for the simulator: before every
// panel frame it sets the host variables the gauges read (the tick counter,
// token 5, included) from its aircraft state through the one publisher
// (published_variables.h), and after the frame it receives the events the
// gauges sent (radio tuning, altimeter setting). It may report a status that
// the window shows over the panel ("no data"). The built-in flight, a
// simulator's feed, a recording and a flight log are sources; each is a file
// of its own and the frame loop knows them only through this interface.
//
// A frame of the live loop, in order:
//   1. the user's input (clicks on the gauges, keys) is applied;
//   2. source.before_frame(session, time): the variables for this frame;
//   3. the session's frame: every gauge's callbacks;
//   4. source.after_frame(events): the events sent by clicks and callbacks;
//   5. the outputs (window, audio, trace, screenshot) take the frame.
// The session applies each event to the variables it simulates itself (com
// frequency, pressure setting) as it is sent; a source that talks to a real
// simulator forwards the events there and then sets what the simulator says.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "bench/core/aircraft_state.h"
#include "bench/core/panel_session.h"

namespace bench::live {

// The panel's time for one frame. The panel clock is the gauges' clock (the
// session's wall clock): it runs on through a pause, as a simulator's gauges
// keep running while the simulation stands still.
struct FrameTime {
    std::int64_t panel_ms = 0;       // since the live session began
    std::int64_t elapsed_ms = 0;     // panel time since the previous frame (0 on the first)
    std::int64_t real_ms = 0;        // real time since the live session began
    bool paused = false;             // the user paused the simulation: it must stand still
};

// What the window shows over the panel; nothing when the source is healthy.
struct SourceStatus {
    std::string message;             // "no data from FlightGear on port 5500", ...
    bool ok() const { return message.empty(); }
};

class LiveSource {
public:
    virtual ~LiveSource() = default;

    // A short description for the window's title and the log: "built-in flight 'default', seed 1".
    virtual std::string describe() const = 0;

    // The time of day the panel's clock starts at, ms since 1970, for a
    // source with a time of its own (a flight log's); none: the computer's clock.
    virtual std::optional<std::int64_t> start_wall_ms() const { return std::nullopt; }

    // Called once, before the gauges are loaded: the variables they first read.
    virtual void prepare(PanelSession& session) { (void)session; }

    // Before each frame: the host variables for `time`. The tick counter
    // (token 5) must stand still while `time.paused` is set or while no data
    // arrive, so that the variometer freezes as in a simulator's pause.
    virtual void before_frame(PanelSession& session, const FrameTime& time) = 0;

    // After each frame: the events the gauges sent since the previous call,
    // oldest first.
    virtual void after_frame(PanelSession& session, std::span<const SentEvent> events) {
        (void)session;
        (void)events;
    }

    // The user presses or holds the mouse on gauge `module` at real time
    // `real_ms`: a source that works the panel itself (the built-in flight's
    // pilot) keeps its hands off that gauge for a while.
    virtual void user_works(std::string_view module, std::int64_t real_ms) {
        (void)module;
        (void)real_ms;
    }

    virtual SourceStatus status() const { return {}; }

    // The aircraft in this frame, as the source published it, and what it
    // knows beyond (the trace's columns); null before it knows anything.
    virtual const AircraftReport* aircraft() const { return nullptr; }

    // Whether the source has nothing more to give (a recording played out).
    // The live session then ends unless a window is open.
    virtual bool finished() const { return false; }

    // Once, when the session ends after its outputs: a file the source
    // writes (a feed's recording) is completed here; may throw
    // std::runtime_error naming the file.
    virtual void finish() {}
};

}  // namespace bench::live
