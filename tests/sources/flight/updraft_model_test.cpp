// Allen's thermal: its size and strength with height, its radial profile, the
// downdraft ring near the top of the layer, and the sink around it.
#include <gtest/gtest.h>

#include <cmath>

#include "bench/sources/flight/air_mass.h"
#include "bench/sources/flight/updraft_model.h"

namespace bench::flight {
namespace {

constexpr double pi_value = 3.14159265358979323846;
const ConvectiveLayer summer_day{.top_m = 3000.0, .velocity_scale_mps = 3.5};

double mean_over_disc(const ConvectiveLayer& layer, UpdraftGains gains, double height_m, double outer_radius_m) {
    // The updraft's flux through a disc three outer radii across, per area of the disc of r2.
    const double step = outer_radius_m / 4000.0;
    double flux = 0.0;
    for (double r = step / 2.0; r < 3.0 * outer_radius_m; r += step) {
        flux += updraft_velocity_mps(layer, gains, r, height_m, 0.0) * 2.0 * pi_value * r * step;
    }
    return flux / (pi_value * outer_radius_m * outer_radius_m);
}

TEST(Thermal, SizeAndStrengthFollowTheHeightInTheMixingLayer) {
    // w = w* (z/zi)^(1/3) (1 - 1.1 z/zi), r2 = 0.102 (z/zi)^(1/3) (1 - 0.25 z/zi) zi,
    // r1 / r2 = 0.0011 r2 + 0.14.
    struct Case {
        double height_m, mean_mps, outer_radius_m, core_radius_m;
    } const cases[] = {
        {300.0, 1.44585, 138.482, 40.482},
        {1000.0, 1.53695, 194.488, 68.836},
        {2000.0, 0.81534, 222.763, 85.773},
    };
    for (const Case& c : cases) {
        const UpdraftSize size = updraft_size(summer_day, {}, c.height_m);
        EXPECT_NEAR(size.mean_mps, c.mean_mps, 1e-5) << c.height_m << " m";
        EXPECT_NEAR(size.outer_radius_m, c.outer_radius_m, 1e-3) << c.height_m << " m";
        EXPECT_NEAR(size.core_radius_m, c.core_radius_m, 1e-3) << c.height_m << " m";
    }
}

TEST(Thermal, CarriesItsMeanUpdraftThroughTheDiscOfItsOuterRadius) {
    // The peak is set so that the smooth profile lifts as much air as a flat
    // mean over the disc of r2: Allen's fit holds that to a few percent,
    // over the whole table of core ratios, below the downdraft ring.
    for (double height_m : {300.0, 600.0, 1000.0, 1400.0}) {
        for (double radius_gain : {0.5, 1.0, 2.0, 4.0}) {
            const UpdraftGains gains{1.0, radius_gain};
            const UpdraftSize size = updraft_size(summer_day, gains, height_m);
            EXPECT_NEAR(mean_over_disc(summer_day, gains, height_m, size.outer_radius_m) / size.mean_mps, 1.0, 0.06)
                << height_m << " m, radius gain " << radius_gain;
        }
    }
}

TEST(Thermal, IsStrongestOnItsAxisAndEndsNearItsOuterRadius) {
    const UpdraftSize size = updraft_size(summer_day, {}, 1000.0);
    const double axis = updraft_velocity_mps(summer_day, {}, 0.0, 1000.0, 0.0);
    EXPECT_NEAR(axis, size.centre_mps, 0.01 * size.centre_mps);
    double previous = axis;
    for (double ratio = 0.1; ratio <= 1.2; ratio += 0.1) {
        const double w = updraft_velocity_mps(summer_day, {}, ratio * size.outer_radius_m, 1000.0, 0.0);
        EXPECT_LE(w, previous) << "at r/r2 " << ratio;
        previous = w;
    }
    EXPECT_LT(updraft_velocity_mps(summer_day, {}, size.outer_radius_m, 1000.0, 0.0), 0.1 * size.centre_mps);
    EXPECT_EQ(updraft_velocity_mps(summer_day, {}, 1.5 * size.outer_radius_m, 1000.0, 0.0), 0.0);
}

TEST(Thermal, ScalesWithTheConvectiveVelocityAndItsOwnGain) {
    const double base = updraft_velocity_mps(summer_day, {}, 50.0, 1000.0, 0.0);
    const ConvectiveLayer stronger{summer_day.top_m, 2.0 * summer_day.velocity_scale_mps};
    EXPECT_NEAR(updraft_velocity_mps(stronger, {}, 50.0, 1000.0, 0.0), 2.0 * base, 1e-12);
    EXPECT_NEAR(updraft_velocity_mps(summer_day, {1.3, 1.0}, 50.0, 1000.0, 0.0), 1.3 * base, 1e-12);
}

TEST(Thermal, GivesWayToTheSurroundingSinkAtTheGroundAndAboveTheLayer) {
    for (double height_m : {0.0, -5.0, 2750.0, 3000.0, 3500.0}) {
        EXPECT_EQ(updraft_velocity_mps(summer_day, {}, 0.0, height_m, -0.3), -0.3) << height_m << " m";
    }
}

TEST(Thermal, BlendsIntoTheSurroundingSinkOutsideItsCore) {
    const UpdraftSize size = updraft_size(summer_day, {}, 1000.0);
    EXPECT_DOUBLE_EQ(updraft_velocity_mps(summer_day, {}, 3.0 * size.outer_radius_m, 1000.0, -0.4), -0.4);
    // Just outside the core the air still rises, a little less than without the sink.
    const double edge = 1.2 * size.core_radius_m;
    const double with_sink = updraft_velocity_mps(summer_day, {}, edge, 1000.0, -0.4);
    const double without = updraft_velocity_mps(summer_day, {}, edge, 1000.0, 0.0);
    EXPECT_GT(with_sink, 0.0);
    EXPECT_LT(with_sink, without);
}

TEST(Thermal, HasARingOfDowndraftInTheUpperLayer) {
    // Between 0.5 and 0.9 of the layer, the air just outside r2 goes down.
    const UpdraftSize high = updraft_size(summer_day, {}, 2400.0);
    EXPECT_LT(updraft_velocity_mps(summer_day, {}, 1.5 * high.outer_radius_m, 2400.0, 0.0), 0.0);
    const UpdraftSize low = updraft_size(summer_day, {}, 1200.0);
    EXPECT_EQ(updraft_velocity_mps(summer_day, {}, 1.5 * low.outer_radius_m, 1200.0, 0.0), 0.0);
}

TEST(AirMass, TheNearestThermalShapesTheAirAndSinkAreasDeepenTheSink) {
    const AirMass air(summer_day,
                      {{"west", {-2000.0, 0.0}, {}}, {"east", {2000.0, 0.0}, {1.5, 1.0}}},
                      -0.3, {{{0.0, 5000.0}, 1000.0, -1.0}});
    EXPECT_EQ(air.nearest_thermal({1500.0, 0.0}), 1);
    EXPECT_NEAR(air.vertical_velocity_mps({2000.0, 0.0}, 1000.0),
                1.5 * updraft_velocity_mps(summer_day, {}, 0.0, 1000.0, -0.3), 1e-12);
    EXPECT_DOUBLE_EQ(air.vertical_velocity_mps({0.0, -3000.0}, 1000.0), -0.3);
    EXPECT_DOUBLE_EQ(air.vertical_velocity_mps({0.0, 5000.0}, 1000.0), -1.3);   // the sink area's centre
    EXPECT_NEAR(air.environment_mps({0.0, 5500.0}), -0.8, 1e-12);              // half way out: cos^2 45 degrees
    EXPECT_DOUBLE_EQ(air.environment_mps({0.0, 6000.0}), -0.3);
}

}  // namespace
}  // namespace bench::flight
