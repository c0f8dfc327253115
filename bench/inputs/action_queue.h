// The pilot's actions from keys, buttons and knobs since the last frame, made
// on the panel as a finger makes them: a press held until its release (a
// repeating control repeats meanwhile), a step of a knob a click. The work
// a frame does is bounded: an encoder that sends a thousand steps a second
// turns its control a few steps a frame and the rest are left out (counted),
// so the panel keeps its frame rate.
#pragma once

#include <cstdint>
#include <vector>

#include "bench/inputs/pilot_actions.h"
#include "bench/loop/live_panel.h"

namespace bench::inputs {

// Clicks one action makes in one frame at most (a knob turned this fast
// steps 72 times a second at 18 frames a second).
inline constexpr int max_clicks_per_frame = 4;
// Actions waiting for the next frame at most: what comes beyond is left out.
inline constexpr std::size_t max_waiting_actions = 256;

class ActionQueue {
public:
    void press(const PilotAction& action) { add({&action, Kind::press, 1}); }
    void release(const PilotAction& action) { add({&action, Kind::release, 1}); }
    // `count` clicks (more than 0).
    void click(const PilotAction& action, int count) { add({&action, Kind::click, count}); }

    // Makes what waits on `panel` at real time `real_ms`, and the held press's repeats.
    void apply(loop::LivePanel& panel, std::int64_t real_ms);

    // Clicks left out so far for coming too fast.
    std::int64_t left_out() const { return left_out_; }
    const PilotAction* held() const { return held_; }

private:
    enum class Kind { press, release, click };
    struct Waiting {
        const PilotAction* action;
        Kind kind;
        int count;
    };
    void add(const Waiting& waiting);

    std::vector<Waiting> waiting_;
    const PilotAction* held_ = nullptr;
    std::int64_t left_out_ = 0;
};

// The point on the panel of an action's control, or none when its gauge is not loaded.
std::optional<GaugePoint> point_of(const loop::LivePanel& panel, const PilotAction& action);

}  // namespace bench::inputs
