// The simulated aircraft's altimeter setting, as the altimeter's knob events
// change it: one hectopascal a step, within the subscale's marked range.
#pragma once

#include <cstdint>

namespace bench {

inline constexpr double pressure_setting_min_hpa = 960.0;
inline constexpr double pressure_setting_max_hpa = 1070.0;

// The setting after `event`: up or down by 1.0 hPa, held within 960 to 1070;
// any other event leaves it as it is.
double apply_pressure_event(double setting_hpa, std::uint32_t event);

}  // namespace bench
