// The panel's two knobs that a simulator also owns (the radio's frequency and
// the altimeter's setting), reconciled with what the simulator reports: a
// setting changed in the simulator shows on the panel; a knob turned on the
// panel stands for a second against the simulator's older reports; a knob
// turned before the simulator's first report goes out with it, or, where the
// simulator takes nothing back, gives way to that report. The frame loop
// applies the knobs' events to the cockpit; the reconciler hears which knobs
// turned and the cockpit after them, and decides the cockpit the simulator's
// reports leave. Shared by every protocol.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "bench/core/cockpit_state.h"
#include "bench/core/sent_event.h"
#include "bench/sources/feeds/simulator_reading.h"

namespace bench::feeds {

// The panel's own knob value stands this long against older reports.
inline constexpr std::int64_t knob_hold_ms = 1000;

class KnobReconciler {
public:
    // A reading's own settings (its radio, its altimeter) at `now_ms`.
    void adopt(const SimulatorReading& reading, std::int64_t now_ms);

    // The gauges' events of a frame at `now_ms` and the panel's cockpit
    // after them: true when one of them turned one of the two knobs.
    // `before_first_report`: the simulator takes the settings but has not
    // reported yet, so they wait.
    bool turned(std::span<const SentEvent> events, const CockpitState& cockpit, std::int64_t now_ms, bool before_first_report);

    // Settings turned before the first report, still to go out.
    bool unsent() const { return setting_unsent_ || com_unsent_; }
    void sent() { setting_unsent_ = com_unsent_ = false; }

    // The cockpit as the panel's knobs and the simulator's reports leave it.
    const CockpitState& cockpit() const { return cockpit_; }

private:
    CockpitState cockpit_;
    // What the simulator reported last, to tell its own changes from repeats.
    std::optional<double> reported_setting_hpa_;
    std::optional<std::uint32_t> reported_com_bcd_;
    std::optional<std::int64_t> setting_knob_ms_;
    std::optional<std::int64_t> com_knob_ms_;
    bool setting_unsent_ = false;
    bool com_unsent_ = false;
    bool reported_ = false;   // a reading has been adopted
};

}  // namespace bench::feeds
