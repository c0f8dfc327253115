// What drives the panel. A source stands for the simulator: it reports the
// aircraft for every frame (the tick counter, token 5, included), the clicks
// its pilot makes at the gauges' controls, and it hears the events the
// gauges sent (radio tuning, altimeter setting). It may report a status that
// the window shows over the panel ("no data"). The built-in flight, a
// simulator's feed, a recording and a flight log are sources; each is a file
// of its own and the frame loop knows them only through this interface. A
// source never sees the panel: the loop publishes, clicks and applies events.
//
// A frame of the live loop, in order:
//   1. the user's input (clicks on the gauges, keys) is applied;
//   2. source.step(time): the aircraft for this frame (and the settings its
//      simulator holds, which replace the cockpit's);
//   3. the source's due clicks, on the gauges the user has left alone (the
//      hands-off rule); the events of steps 1 and 3 change the cockpit;
//   4. the aircraft and the cockpit are published, once;
//   5. the session's frame: every gauge's callbacks; their events change the cockpit;
//   6. source.on_events(events, cockpit): every event of the frame, and the cockpit after them;
//   7. the outputs (window, audio, trace, screenshot) take the frame.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "bench/core/aircraft_state.h"
#include "bench/core/cockpit_state.h"
#include "bench/core/sent_event.h"
#include "bench/loop/panel_input.h"
#include "bench/panel/panel_controls.h"

namespace bench::loop {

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

// A click the source's pilot makes in this frame.
struct DueClick {
    panel::ControlPoint point;
    // The pilot looks before he clicks: the click is made only while the
    // element at this place in the gauge's chain shows this value. None: always.
    struct Look {
        int chain_position = 0;
        double value = 0.0;
    };
    std::optional<Look> only_while;
};

// A frame of a recorded session: its panel time (since the session began)
// and whether the user had paused it.
struct RecordedFrame {
    std::int64_t panel_ms = 0;
    bool paused = false;
    bool operator==(const RecordedFrame&) const = default;
};

class LiveSource {
public:
    virtual ~LiveSource() = default;

    // A short description for the window's title and the log: "built-in flight 'default', seed 1".
    virtual std::string describe() const = 0;

    // The time of day the panel's clock starts at, ms since 1970, for a
    // source with a time of its own (a flight log's); none: the computer's clock.
    virtual std::optional<std::int64_t> start_wall_ms() const { return std::nullopt; }

    // The aircraft as the source knows it now, and what it knows beyond (the
    // trace's columns); null while it knows nothing. Before the first step:
    // what the gauges first read, as they are loaded.
    virtual const AircraftReport* aircraft() const = 0;

    // The time moves on to `time`: the report for that frame (aircraft()).
    // The tick counter (token 5) must stand still while `time.paused` is set
    // or while no data arrive, so that the variometer freezes as in a
    // simulator's pause.
    virtual const AircraftReport* step(const FrameTime& time) = 0;

    // The clicks the source's pilot makes in the frame just stepped, in order.
    virtual std::span<const DueClick> due_clicks() const { return {}; }

    // After each frame: the events the gauges sent since the previous call,
    // oldest first, and the cockpit once the loop has applied them all.
    virtual void on_events(std::span<const SentEvent> events, const CockpitState& cockpit) {
        (void)events;
        (void)cockpit;
    }

    // Before step(): the user's input on the panel in this frame (step 1), for a source that records the session.
    virtual void on_user_input(std::span<const PanelInput> input) { (void)input; }

    // A recorded session's frames, played on the recorded times: the next
    // frame's time, or none once the last has been stepped. A source that
    // keeps no frame times (every other) plays on any clock and says none.
    virtual std::optional<RecordedFrame> next_recorded_frame() const { return std::nullopt; }
    // The user's input the recorded session had in the frame just stepped,
    // for the loop to make again before the gauges run.
    virtual std::span<const PanelInput> recorded_input() const { return {}; }

    virtual SourceStatus status() const { return {}; }

    // Whether the source has nothing more to give (a recording played out).
    // The live session then ends unless a window is open.
    virtual bool finished() const { return false; }

    // Once, when the session ends after its outputs: a file the source
    // writes (a feed's recording) is completed here; may throw
    // std::runtime_error naming the file.
    virtual void finish() {}
};

// The cockpit a session starts with: the settings of the source's first
// report where it has its own, else the bench's.
inline CockpitState starting_cockpit(const LiveSource& source) {
    const AircraftReport* first = source.aircraft();
    return first != nullptr && first->cockpit ? *first->cockpit : CockpitState{};
}

}  // namespace bench::loop
