// The cockpit: what the host keeps of the glider's own settings, which the
// gauges change by the events they send (the altimeter's knob, the radio's
// tuning) and the published variables show. One frame loop owns it; a
// simulator with knobs of its own may report settings that override it.
#pragma once

#include <cstdint>

#include "contract/units.h"
#include "radiqon/com_events.h"

namespace bench {

struct CockpitState {
    double pressure_setting_hpa = contract::standard_pressure_hpa;
    std::uint32_t com_frequency_bcd = radiqon::initial_frequency_bcd;
    bool operator==(const CockpitState&) const = default;
};

}  // namespace bench
