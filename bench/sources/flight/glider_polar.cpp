// The scaled polar, the turning polar and the speed to fly.
#include "bench/sources/flight/glider_polar.h"

#include <cmath>

namespace bench::flight {

// Evaluates a quadratic polar scaled once, at construction, to the wing loading. The turning sink
// and the speed to fly both build on the scaled coefficients, so they stay consistent with
// straight flight.
GliderPolar::GliderPolar(const PolarRecord& record, double wing_loading_kgm2)
    : k_(std::sqrt(wing_loading_kgm2 * 10.0)), wing_loading_kgm2_(wing_loading_kgm2) {
    // The DG300 record gives 39.9 kg/m2 and a k of about 20, which puts its least sink near 86
    // km/h.
    a_scaled_ = static_cast<double>(record.a) / k_;
    b_ = static_cast<double>(record.b);
    c_scaled_ = static_cast<double>(record.c) * k_;
}

GliderPolar GliderPolar::at_reference_loading(const PolarRecord& record) {
    return GliderPolar(record, static_cast<double>(record.mass_kg) / static_cast<double>(record.area_m2));
}

double GliderPolar::vertical_speed_mps(double airspeed_kmh) const {
    return ((a_scaled_ * airspeed_kmh) * airspeed_kmh + b_ * airspeed_kmh) + c_scaled_;
}

double GliderPolar::turning_vertical_speed_mps(double airspeed_kmh, double bank_rad) const {
    // At 60 degrees of bank n is 2, and the sink grows 2.8 times. The bank must stay below 90
    // degrees, where the cosine reaches zero.
    const double load_factor = 1.0 / std::cos(bank_rad);
    return vertical_speed_mps(airspeed_kmh / std::sqrt(load_factor)) * std::pow(load_factor, 1.5);
}

double GliderPolar::min_sink_speed_kmh() const { return -b_ / (2.0 * a_scaled_); }

double GliderPolar::speed_to_fly_kmh(double mc_mps, double netto_mps) const {
    const double square = (c_scaled_ + netto_mps - mc_mps) / a_scaled_;
    const double least_sink = min_sink_speed_kmh();
    // Written as a negation so that a NaN also ends at the speed of least sink, as does a negative
    // square.
    if (!(square > least_sink * least_sink)) return least_sink;
    return std::sqrt(square);
}

}  // namespace bench::flight
