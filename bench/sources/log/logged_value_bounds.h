// What a glider's flight recorder can log of a real flight. A logged value
// outside these bounds is a sensor's or a file's fault; the replay leaves it
// out and says so, and what stands in for it is what the log would give
// without it (the standard atmosphere's temperature, the last good airspeed).
#pragma once

namespace bench::log {

struct ValueBounds {
    double low = 0.0;
    double high = 0.0;
    // False for NaN too.
    bool hold(double value) const { return value >= low && value <= high; }
};

// The coldest air measured at the ground is about -90 degC, the hottest 57 degC.
inline constexpr ValueBounds outside_temperature_bounds_c{-90.0, 60.0};
// From below the Dead Sea to above the highest glider flight (23 km in 2018).
inline constexpr ValueBounds altitude_bounds_m{-1000.0, 25000.0};
// True airspeed at the highest altitudes included; never backwards.
inline constexpr ValueBounds airspeed_bounds_kmh{0.0, 600.0};
// Well beyond the strongest climb or the steepest dive a logger's vario shows.
inline constexpr ValueBounds logged_vario_bounds_mps{-50.0, 50.0};

}  // namespace bench::log
