// A horizontal vector on the flat earth of the flight: x east, y north, in
// metres (positions) or metres per second (velocities). Bearings are compass
// bearings, clockwise from north.
#pragma once

#include <cmath>

#include "contract/units.h"

namespace bench::flight {

struct GroundVector {
    double east = 0.0;
    double north = 0.0;

    friend GroundVector operator+(GroundVector a, GroundVector b) { return {a.east + b.east, a.north + b.north}; }
    friend GroundVector operator-(GroundVector a, GroundVector b) { return {a.east - b.east, a.north - b.north}; }
    friend GroundVector operator*(double k, GroundVector a) { return {k * a.east, k * a.north}; }
    GroundVector& operator+=(GroundVector a) { east += a.east; north += a.north; return *this; }
    bool operator==(const GroundVector&) const = default;

    double length() const { return std::hypot(east, north); }
    double dot(GroundVector other) const { return east * other.east + north * other.north; }
};

inline constexpr double pi = 3.14159265358979323846;
inline constexpr double gravity_mps2 = 9.80665;

inline double radians(double degrees) { return degrees * (pi / 180.0); }
inline double degrees(double radians_value) { return radians_value * (180.0 / pi); }

// The unit vector of a compass bearing.
inline GroundVector unit_of_bearing(double bearing_rad) { return {std::sin(bearing_rad), std::cos(bearing_rad)}; }

// The compass bearing of a vector, 0 .. 2 pi.
inline double bearing_of(GroundVector v) {
    const double bearing = std::atan2(v.east, v.north);
    return bearing < 0.0 ? bearing + 2.0 * pi : bearing;
}

// An angle difference folded into -pi .. pi.
inline double wrap_angle(double angle_rad) {
    return std::remainder(angle_rad, 2.0 * pi);
}

inline double kmh_to_mps(double kmh) { return kmh / contract::kmh_per_mps; }
inline double mps_to_kmh(double mps) { return mps * contract::kmh_per_mps; }

}  // namespace bench::flight
