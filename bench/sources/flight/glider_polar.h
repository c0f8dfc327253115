// The glider's performance: a handbook polar (a parabola in km/h and m/s)
// scaled to the flying wing loading, its sink in a banked turn, and the
// MacCready speed to fly.
#pragma once

#include <string_view>

namespace bench::flight {

// A polar as the handbook tables give it: vertical speed = a v^2 + b v + c in
// m/s (negative when sinking) for v in km/h, at the reference loading
// mass / area. The coefficients are single precision, as the variometer
// stores them, so that the flight and the instrument agree to the last bit.
struct PolarRecord {
    std::string_view name;
    float a;         // m/s per (km/h)^2
    float b;         // m/s per km/h
    float c;         // m/s
    float mass_kg;
    float area_m2;
};

// The variometer's default glider, a DG300 flown at 411 kg.
inline constexpr PolarRecord dg300_40{"DG300  40", -0.0031509f, 0.0272619f, -0.0925933f, 411.0f, 10.3f};

class GliderPolar {
public:
    // The polar at `wing_loading_kgm2`. Sink scales with k = sqrt(10 x loading):
    // the v^2 term divides by k and the constant term multiplies by it.
    GliderPolar(const PolarRecord& record, double wing_loading_kgm2);

    // At the record's own loading, mass / area.
    static GliderPolar at_reference_loading(const PolarRecord& record);

    double wing_loading_kgm2() const { return wing_loading_kgm2_; }
    double loading_factor() const { return k_; }

    // Vertical speed in straight flight at `airspeed_kmh`, m/s, negative sinking.
    double vertical_speed_mps(double airspeed_kmh) const;

    // Vertical speed in a steady turn at bank `bank_rad`. At load factor
    // n = 1 / cos(bank) the wing flies at the lift coefficient of straight
    // flight at airspeed / sqrt(n), and the sink at that point grows by n^1.5.
    double turning_vertical_speed_mps(double airspeed_kmh, double bank_rad) const;

    // The airspeed of least sink in straight flight, km/h: the vertex of the parabola.
    double min_sink_speed_kmh() const;

    // MacCready's speed to fly for an expected climb `mc_mps` in air moving
    // up at `netto_mps`: the tangent from (0, mc - netto) to the polar,
    // v^2 = (c' + netto - mc) / a'. Where the tangent does not exist (the air
    // rises faster than mc - c'), the speed of least sink.
    double speed_to_fly_kmh(double mc_mps, double netto_mps) const;

private:
    double a_scaled_;   // a / k
    double b_;
    double c_scaled_;   // c x k
    double k_;
    double wing_loading_kgm2_;
};

}  // namespace bench::flight
