// The units simulators and instruments send, converted into the panel's
// reading units (m/s, kt, m, hPa, MHz, degC) by these factors alone, each
// named once: a reader converts a field the moment it reads it.
#pragma once

#include "contract/units.h"

namespace bench::feeds {

using contract::metres_per_foot;
inline constexpr double knots_per_mps = 3600.0 / 1852.0;
inline constexpr double mps_per_fpm = contract::metres_per_foot / 60.0;
inline constexpr double kmh_per_knot = contract::kmh_per_knot;
inline constexpr double hpa_per_inhg = 33.8638866666667;   // 1 inHg = 3386.38866... Pa
inline constexpr double kelvin_at_zero_celsius = 273.15;
inline constexpr double khz_per_mhz = 1000.0;

}  // namespace bench::feeds
