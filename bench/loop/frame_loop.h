// One frame of the panel, in the order live_source.h gives, and what the
// loop keeps from frame to frame: the cockpit (each event a gauge sends
// changes it once, here), the hands-off rule between the user and the
// source's pilot, and the set of views the outputs take. run_live drives it
// on a clock; a test may drive it frame by frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "bench/core/cockpit_state.h"
#include "bench/core/gauge_view.h"
#include "bench/core/sent_event.h"
#include "bench/loop/live_output.h"
#include "bench/loop/live_panel.h"
#include "bench/loop/live_source.h"
#include "bench/panel/pilot_hands.h"

namespace bench::loop {

class FrameLoop {
public:
    // The cockpit starts as the source first reports it (or the bench's
    // defaults); what the gauges sent as they loaded (the radio tunes its
    // first frequency) changes it and goes to the source before the first frame.
    FrameLoop(LivePanel& panel, LiveSource& source);
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // Sets the gauges' clock (the session's) to `panel_ms` of the loop's
    // time: before the user's input of a frame, which the gauges may time.
    void set_panel_ms(std::int64_t panel_ms);

    // One frame at `time`, after the user's input of this frame has been
    // applied to the panel: the gauges' clock set to the panel time, the
    // user's input handed to the source, the source stepped, the input of a
    // recorded session made again, its pilot's clicks made, the aircraft and the cockpit
    // published once, the gauges run and their events applied and handed to
    // the source. The frame returned (its status and notice included, and
    // whether the user turned the sound off) holds until the next call.
    const LiveFrame& frame(const FrameTime& time, bool muted = false, std::int64_t sound_demos = 0);

    const CockpitState& cockpit() const { return cockpit_; }
    std::int64_t frames() const { return frames_; }
    // The source's pilot's clicks that hit no control of their gauge (a
    // misplaced click), and those left out because the user was working that gauge.
    std::size_t pilot_clicks_missed() const { return clicks_missed_; }
    std::size_t pilot_clicks_let_go() const { return clicks_let_go_; }

private:
    void make_due_clicks(std::int64_t real_ms);
    void apply_events();

    LivePanel& panel_;
    LiveSource& source_;
    const std::int64_t start_wall_ms_;
    panel::PilotHands hands_;
    CockpitState cockpit_;
    std::vector<SentEvent> events_;   // the frame's, oldest first
    std::vector<GaugeView> views_;    // refreshed every frame in the room of the frame before
    LiveFrame frame_;
    std::int64_t frames_ = 0;
    std::size_t clicks_missed_ = 0;
    std::size_t clicks_let_go_ = 0;
};

}  // namespace bench::loop
