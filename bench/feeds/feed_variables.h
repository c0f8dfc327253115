// The host variables a simulator's reading sets, in the gauges' units: the
// glider's state from the simulator, the altimeter setting and com frequency
// from the cockpit, the tick counter from the feed.
#pragma once

#include <cstdint>

#include "bench/core/host_variables.h"
#include "bench/feeds/simulator_reading.h"
#include "contract/com_frequency.h"
#include "contract/units.h"

namespace bench::feeds {

// What the panel's own knobs hold: the altimeter's setting and the radio's frequency.
struct CockpitSettings {
    double pressure_setting_hpa = contract::standard_pressure_hpa;
    std::uint32_t com_frequency_bcd = contract::com_band_bottom_bcd;   // 118.00 MHz
};

// Sets every variable the five gauges read. A glider at rest reads exactly
// zero vertical speed, and zero airspeed below 1 kt, as the variometer's
// at-rest switch-off expects of a glider standing still.
void publish_reading(const SimulatorReading& reading, const CockpitSettings& cockpit, std::int64_t tick_counter,
                     HostVariables& variables);

// Before any reading: only the cockpit's settings, so that the altimeter's
// subscale and the radio's display show them.
void publish_cockpit(const CockpitSettings& cockpit, HostVariables& variables);

}  // namespace bench::feeds
