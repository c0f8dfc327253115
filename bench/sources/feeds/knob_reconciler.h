// The panel's two knobs that a simulator also owns (the radio's frequency and
// the altimeter's setting), reconciled with what the simulator reports: a
// setting changed in the simulator shows on the panel; a knob turned on the
// panel stands for a second against the simulator's older reports; a knob
// turned before the simulator's first report goes out with it, or, where the
// simulator takes nothing back, gives way to that report. Shared by every
// protocol.
#pragma once

#include <cstdint>
#include <optional>

#include "bench/core/panel_session.h"
#include "bench/core/published_variables.h"
#include "bench/sources/feeds/simulator_reading.h"

namespace bench::feeds {

// The panel's own knob value stands this long against older reports.
inline constexpr std::int64_t knob_hold_ms = 1000;

class KnobReconciler {
public:
    // A reading's own settings (its radio, its altimeter) at `now_ms`.
    void adopt(const SimulatorReading& reading, std::int64_t now_ms);

    // A gauge's event: true when it turned one of the two knobs. `before_first_report`:
    // the simulator takes the settings but has not reported yet, so they wait.
    bool turn(SentEvent event, std::int64_t now_ms, bool before_first_report);

    // Settings turned before the first report, still to go out.
    bool unsent() const { return setting_unsent_ || com_unsent_; }
    void sent() { setting_unsent_ = com_unsent_ = false; }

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
