// Allen's updraft: size, mean and peak strength with height, the radial
// profile, the downdraft ring near the top, and the blend into the
// surrounding sink.
#include "bench/sources/flight/updraft_model.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "bench/sources/flight/ground_vector.h"

namespace bench::flight {
namespace {

// Allen's shape constants: for each tabulated core ratio r1 / r2, the four
// constants of ws = 1 / (1 + (ka |r/r2 + kc|)^kb) + kd r/r2.
struct ProfileConstants {
    double core_ratio, ka, kb, kc, kd;
};
constexpr std::array<ProfileConstants, 7> profile_table{{
    {0.14, 1.5352, 2.5826, -0.0113, -0.1950},
    {0.25, 1.5265, 3.6054, -0.0176, -0.1265},
    {0.36, 1.4866, 4.8356, -0.0320, -0.0818},
    {0.47, 1.2042, 7.7904, 0.0848, -0.0445},
    {0.58, 0.8816, 13.9720, 0.3404, -0.0216},
    {0.69, 0.7067, 23.9940, 0.5689, -0.0099},
    {0.80, 0.6189, 42.7965, 0.7157, -0.0033},
}};

constexpr double smallest_outer_radius_m = 10.0;   // no thermal narrower than 20 m
constexpr double widest_sized_radius_m = 600.0;    // beyond it the core ratio stays 0.8
constexpr double downdraft_onset_fraction = 0.5;   // the ring forms in the upper half of the layer
constexpr double downdraft_end_fraction = 0.9;

const ProfileConstants& nearest_constants(double core_ratio) {
    for (std::size_t row = 0; row + 1 < profile_table.size(); ++row) {
        if (core_ratio < 0.5 * (profile_table[row].core_ratio + profile_table[row + 1].core_ratio)) {
            return profile_table[row];
        }
    }
    return profile_table.back();
}

}  // namespace

UpdraftSize updraft_size(const ConvectiveLayer& layer, UpdraftGains gains, double height_m) {
    UpdraftSize size;
    // Below the ground there is no thermal; the fraction is held at zero there.
    size.top_fraction = std::max(height_m, 0.0) / layer.top_m;
    const double zzi = size.top_fraction;
    const double mean_radius_m = 0.102 * std::cbrt(zzi) * (1.0 - 0.25 * zzi) * layer.top_m;
    size.outer_radius_m = std::max(mean_radius_m * gains.radius, smallest_outer_radius_m);
    const double core_ratio =
        size.outer_radius_m < widest_sized_radius_m ? 0.0011 * size.outer_radius_m + 0.14 : 0.8;
    size.core_radius_m = core_ratio * size.outer_radius_m;
    // Above 0.909 zi the mean turns negative; the thermal has ended there.
    size.mean_mps = std::max(std::cbrt(zzi) * (1.0 - 1.1 * zzi) * layer.velocity_scale_mps * gains.strength, 0.0);
    const double r1 = size.core_radius_m;
    const double r2 = size.outer_radius_m;
    // The peak of a rotated trapezoid (flat to r1, falling to zero at r2)
    // whose mean over the disc of r2 is the mean updraft.
    size.centre_mps = 3.0 * size.mean_mps * (r2 * r2 * r2 - r2 * r2 * r1) / (r2 * r2 * r2 - r1 * r1 * r1);
    return size;
}

double updraft_profile(double radius_ratio, double core_ratio) {
    const ProfileConstants& k = nearest_constants(core_ratio);
    const double shape =
        1.0 / (1.0 + std::pow(k.ka * std::abs(radius_ratio + k.kc), k.kb)) + k.kd * radius_ratio;
    return std::max(shape, 0.0);
}

double updraft_velocity_mps(const ConvectiveLayer& layer, UpdraftGains gains, double radius_m,
                            double height_m, double environment_mps) {
    const UpdraftSize size = updraft_size(layer, gains, height_m);
    if (size.top_fraction >= 1.0) return environment_mps;
    const double ratio = radius_m / size.outer_radius_m;
    const double core_ratio = size.core_radius_m / size.outer_radius_m;
    const double updraft = updraft_profile(ratio, core_ratio) * size.centre_mps;

    // The ring of downdraft just outside the core, in the upper part of the layer.
    double downdraft = 0.0;
    double downdraft_scale = 0.0;
    if (size.top_fraction > downdraft_onset_fraction && size.top_fraction <= downdraft_end_fraction) {
        downdraft_scale = 2.5 * (size.top_fraction - downdraft_onset_fraction);
        if (radius_m > size.core_radius_m && ratio < 2.0) {
            downdraft = std::min(downdraft_scale * (pi / 6.0) * std::sin(pi * ratio), 0.0) * size.mean_mps;
        }
    }
    const double local = updraft + downdraft;

    // Outside the core the profile is stretched to end in the surrounding
    // sink instead of zero. A thermal with no strength (at the ground, or at
    // the top of the layer) leaves the surrounding sink alone.
    if (radius_m <= size.core_radius_m || !(size.centre_mps > 0.0)) {
        return size.centre_mps > 0.0 ? local : environment_mps;
    }
    return local * (1.0 - environment_mps / size.centre_mps) + environment_mps;
}

}  // namespace bench::flight
