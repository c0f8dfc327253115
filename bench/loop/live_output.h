// What a live panel's frames go to. The window, the audio variometer, the
// trace and the screenshot are outputs: each takes every frame after the
// gauges have run, and a new output is a new file, not a new branch of the loop.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "bench/core/cockpit_state.h"
#include "bench/core/gauge_view.h"
#include "bench/core/host_variables.h"
#include "bench/loop/live_source.h"

namespace bench::loop {

// One panel frame as the outputs see it.
struct LiveFrame {
    std::int64_t index = 0;                 // 0 for the first frame
    FrameTime time;
    std::span<const GaugeView> views;       // the gauges after the frame, left to right on the panel
    const HostVariables* variables = nullptr;   // as published for the frame
    const AircraftReport* aircraft = nullptr;   // the source's report for the frame (see LiveSource::aircraft)
    CockpitState cockpit;                   // after every event of the frame
    std::optional<double> shown_altitude_m; // the aircraft's altitude on the altimeter at the cockpit's setting
    bool source_finished = false;           // see LiveSource::finished: the last frame unless a window is open
    SourceStatus status;
    std::string notice;                     // what the panel shows over its middle: the status, a pause
    bool muted = false;                     // the user turned the sound off
    std::int64_t sound_demos = 0;           // times the user asked for the sound's demo so far
};

class LiveOutput {
public:
    virtual ~LiveOutput() = default;
    // Every frame, in order.
    virtual void show(const LiveFrame& frame) = 0;
    // Once, when the session ends (files are completed here; may throw
    // std::runtime_error naming the file).
    virtual void finish() {}
};

}  // namespace bench::loop
