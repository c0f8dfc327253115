// The units the simulator's variables come in and the factors between them
// and the units people read, each defined once. Code that converts keeps the
// operation it states (a division stays a division), so results stay the same
// to the bit whichever side uses the factor.
#pragma once

namespace contract {

// Vertical speeds travel in 1/256 m/s: 256 is 1 m/s, 1280 is 5 m/s.
inline constexpr double vertical_speed_units_per_mps = 256.0;

// The outside temperature travels in degrees Celsius / 256: the value times
// this is degrees.
inline constexpr double degrees_per_temperature_unit = 256.0;

// Airspeeds travel in knots; the instruments show km/h.
inline constexpr double kmh_per_knot = 1.852;

inline constexpr double kmh_per_mps = 3.6;
inline constexpr double metres_per_foot = 0.3048;
inline constexpr double seconds_per_hour = 3600.0;
inline constexpr double ms_per_second = 1000.0;

// The standard atmosphere's sea-level pressure, the altimeter setting "QNE".
inline constexpr double standard_pressure_hpa = 1013.25;

}  // namespace contract
