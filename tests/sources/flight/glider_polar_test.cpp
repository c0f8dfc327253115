// The default glider's polar: the handbook parabola scaled to its wing
// loading, its sink in a banked turn, and MacCready's speed to fly.
#include <gtest/gtest.h>

#include <cmath>

#include "bench/sources/flight/glider_polar.h"

namespace bench::flight {
namespace {

// The DG300 at 411 kg on 10.3 m^2, written out independently of the table;
// like the variometer, in single-precision figures widened to double.
double dg300_vertical_speed(double v_kmh) {
    const double k = std::sqrt(10.0 * (411.0 / static_cast<double>(10.3f)));
    const double a = static_cast<double>(-0.0031509f);
    const double b = static_cast<double>(0.0272619f);
    const double c = static_cast<double>(-0.0925933f);
    return (a / k) * v_kmh * v_kmh + b * v_kmh + c * k;
}

TEST(DefaultGlider, SinksAsTheHandbookPolarScaledToItsWingLoading) {
    const GliderPolar polar = GliderPolar::at_reference_loading(dg300_40);
    EXPECT_NEAR(polar.wing_loading_kgm2(), 39.90291, 1e-5);
    EXPECT_NEAR(polar.loading_factor(), 19.97571, 1e-5);
    for (double v_kmh : {70.0, 86.4, 100.0, 130.0, 160.0, 200.0}) {
        EXPECT_NEAR(polar.vertical_speed_mps(v_kmh), dg300_vertical_speed(v_kmh), 1e-12) << v_kmh << " km/h";
    }
    EXPECT_NEAR(polar.vertical_speed_mps(100.0), -0.70079, 5e-6);
}

TEST(DefaultGlider, LeastSinkAtTheVertexOfItsParabola) {
    const GliderPolar polar = GliderPolar::at_reference_loading(dg300_40);
    const double least = polar.min_sink_speed_kmh();
    EXPECT_NEAR(least, 86.41, 0.01);
    EXPECT_GT(polar.vertical_speed_mps(least), polar.vertical_speed_mps(least - 1.0));
    EXPECT_GT(polar.vertical_speed_mps(least), polar.vertical_speed_mps(least + 1.0));
}

TEST(DefaultGlider, InATurnSinksAsInStraightFlightScaledByTheLoadFactorToTheOneAndAHalf) {
    // Same lift coefficient: airspeed grows with sqrt(n), sink with n^1.5.
    const GliderPolar polar = GliderPolar::at_reference_loading(dg300_40);
    for (double bank_deg : {0.0, 20.0, 30.0, 45.0, 60.0}) {
        const double n = 1.0 / std::cos(bank_deg * 3.14159265358979323846 / 180.0);
        const double straight_kmh = 80.0;
        EXPECT_NEAR(polar.turning_vertical_speed_mps(straight_kmh * std::sqrt(n), bank_deg * 3.14159265358979323846 / 180.0),
                    std::pow(n, 1.5) * dg300_vertical_speed(straight_kmh), 1e-12)
            << bank_deg << " degrees of bank";
    }
    // At 60 degrees the load factor is 2: the sink is 2.83 times that of straight flight.
    EXPECT_NEAR(polar.turning_vertical_speed_mps(80.0 * std::sqrt(2.0), 3.14159265358979323846 / 3.0),
                2.0 * std::sqrt(2.0) * dg300_vertical_speed(80.0), 1e-12);
}

TEST(DefaultGlider, FliesMacCreadysSpeedToFly) {
    const GliderPolar polar = GliderPolar::at_reference_loading(dg300_40);
    struct Case {
        double mc_mps, netto_mps, expected_kmh;
    } const cases[] = {
        {0.0, 0.0, 108.29},    // best glide in still air
        {1.0, 0.0, 134.41},
        {2.0, -1.0, 175.34},   // faster through sinking air
        {1.5, 1.0, 122.05},    // slower in rising air
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(polar.speed_to_fly_kmh(c.mc_mps, c.netto_mps), c.expected_kmh, 0.01)
            << "MacCready " << c.mc_mps << ", netto " << c.netto_mps;
    }
    // Where the tangent would fall below the speed of least sink, the speed of least sink.
    EXPECT_DOUBLE_EQ(polar.speed_to_fly_kmh(0.0, 1.8), polar.min_sink_speed_kmh());
    EXPECT_DOUBLE_EQ(polar.speed_to_fly_kmh(0.0, 3.0), polar.min_sink_speed_kmh());
}

TEST(DefaultGlider, SpeedToFlyIsTheTangentFromTheMacCreadyPoint) {
    // The tangent point maximises (speed) / (MC - netto - polar), the cross-country speed.
    const GliderPolar polar = GliderPolar::at_reference_loading(dg300_40);
    const double mc = 1.5, netto = -0.5;
    auto cross_country = [&](double v) { return v / (mc - netto - polar.vertical_speed_mps(v)); };
    const double best = polar.speed_to_fly_kmh(mc, netto);
    EXPECT_GT(cross_country(best), cross_country(best - 0.5));
    EXPECT_GT(cross_country(best), cross_country(best + 0.5));
}

}  // namespace
}  // namespace bench::flight
