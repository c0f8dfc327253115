// Knob reconciliation; see knob_reconciler.h.
#include "bench/sources/feeds/knob_reconciler.h"

#include <cmath>

#include "bench/sources/feeds/com_frequency.h"
#include "contract/host_tokens.h"

namespace bench::feeds {
namespace {

// Simulators keep their setting in inches of mercury; the hectopascals they report back differ in the last digits.
constexpr double same_setting_hpa = 0.005;

bool is_radio_event(std::uint32_t event) {
    namespace e = contract::event;
    return event == e::com_mhz_down || event == e::com_mhz_up || event == e::com_fraction_down || event == e::com_fraction_up ||
           event == e::com_frequency_set;
}

bool is_pressure_event(std::uint32_t event) {
    return event == contract::event::pressure_setting_up || event == contract::event::pressure_setting_down;
}

bool recent(const std::optional<std::int64_t>& since_ms, std::int64_t now_ms) {
    return since_ms && now_ms - *since_ms < knob_hold_ms;
}

}  // namespace

void KnobReconciler::adopt(const SimulatorReading& reading, std::int64_t now_ms) {
    reported_ = true;
    // A setting changed in the simulator (its own knob, its keyboard) shows
    // on the panel; a repeat of the same report leaves the panel's own.
    if (reading.pressure_setting_hpa) {
        const double setting = *reading.pressure_setting_hpa;
        if (!reported_setting_hpa_ || std::abs(*reported_setting_hpa_ - setting) > same_setting_hpa) {
            reported_setting_hpa_ = setting;
            if (!setting_unsent_ && !recent(setting_knob_ms_, now_ms)) cockpit_.pressure_setting_hpa = setting;
        }
    }
    if (reading.com_frequency_mhz) {
        const std::optional<std::uint32_t> bcd = bcd_from_mhz(*reading.com_frequency_mhz);
        if (bcd && bcd != reported_com_bcd_) {
            reported_com_bcd_ = bcd;
            if (!com_unsent_ && !recent(com_knob_ms_, now_ms)) cockpit_.com_frequency_bcd = *bcd;
        }
    }
}

bool KnobReconciler::turned(std::span<const SentEvent> events, const CockpitState& cockpit, std::int64_t now_ms,
                            bool before_first_report) {
    // A knob holds against the simulator's reports once it has reported: before
    // that, a simulator that takes the settings gets the knob's (they wait as
    // unsent), and one that takes nothing back sets the panel with its first report.
    const std::optional<std::int64_t> hold_from_ms = reported_ ? std::optional(now_ms) : std::nullopt;
    bool any = false;
    for (const SentEvent& event : events) {
        if (is_radio_event(event.event)) {
            com_knob_ms_ = hold_from_ms;
            com_unsent_ = com_unsent_ || before_first_report;
            any = true;
        } else if (is_pressure_event(event.event)) {
            setting_knob_ms_ = hold_from_ms;
            setting_unsent_ = setting_unsent_ || before_first_report;
            any = true;
        }
    }
    cockpit_ = cockpit;
    return any;
}

}  // namespace bench::feeds
