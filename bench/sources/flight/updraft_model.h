// Thermal updrafts after M. J. Allen, "Updraft Model for Development of
// Autonomous Soaring Uninhabited Air Vehicles", AIAA 2006-1510 (NASA Dryden):
// size and mean strength follow the height in the convective mixing layer,
// the radial profile is a smoothed "rotated trapezoid" with a core of radius
// r1 and an outer radius r2, and near the top of the layer a ring of
// downdraft forms around each thermal.
#pragma once

namespace bench::flight {

// The convective mixing layer of the day.
struct ConvectiveLayer {
    double top_m = 2000.0;              // zi: thermals end below it
    double velocity_scale_mps = 3.0;    // w*: Deardorff's convective velocity scale
};

// One thermal's own departure from the layer's average thermal.
struct UpdraftGains {
    double strength = 1.0;   // multiplies the mean updraft
    double radius = 1.0;     // multiplies the outer radius
};

// The size and strength of a thermal at one height.
struct UpdraftSize {
    double outer_radius_m = 0.0;   // r2
    double core_radius_m = 0.0;    // r1
    double mean_mps = 0.0;         // mean updraft over the disc of radius r2
    double centre_mps = 0.0;       // peak updraft at the axis that gives that mean
    double top_fraction = 0.0;     // z / zi
};

UpdraftSize updraft_size(const ConvectiveLayer& layer, UpdraftGains gains, double height_m);

// The smooth radial profile, 1 at the axis, 0 beyond about r2; Allen's fit of
// four constants for the nearest tabulated r1 / r2.
double updraft_profile(double radius_ratio, double core_ratio);

// The vertical air velocity of one thermal at `radius_m` from its axis, m/s,
// positive up, blended into the surrounding sink `environment_mps` (<= 0)
// outside the core so that the thermal's edge meets the sink without a step.
double updraft_velocity_mps(const ConvectiveLayer& layer, UpdraftGains gains, double radius_m,
                            double height_m, double environment_mps);

}  // namespace bench::flight
