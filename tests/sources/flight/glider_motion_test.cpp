// The point-mass glider against closed forms: a steady glide sinks at the
// polar, circling in a thermal's core climbs at the core's lift plus the
// turning sink, and speed traded for height keeps the total energy.
#include <gtest/gtest.h>

#include <cmath>

#include "bench/sources/flight/glider_motion.h"
#include "contract/numeric.h"

namespace bench::flight {
namespace {

constexpr double step_s = 0.05;
constexpr double pi_value = 3.14159265358979323846;

// The DG300 at 411 kg on 10.3 m^2, written out independently of the table;
// like the variometer, in single-precision figures widened to double.
double dg300_vertical_speed(double v_kmh) {
    const double k = std::sqrt(10.0 * (411.0 / static_cast<double>(10.3f)));
    return (static_cast<double>(-0.0031509f) / k) * v_kmh * v_kmh + static_cast<double>(0.0272619f) * v_kmh +
           static_cast<double>(-0.0925933f) * k;
}

class GliderInFlight : public ::testing::Test {
protected:
    GliderState flying_at(double airspeed_kmh) const {
        GliderState glider;
        glider.altitude_m = 1000.0;
        glider.airspeed_kmh = airspeed_kmh;
        glider.on_ground = false;
        return glider;
    }
    GliderControls gliding_at(double airspeed_kmh) const {
        GliderControls controls;
        controls.mode = MotionMode::gliding;
        controls.airspeed_target_kmh = airspeed_kmh;
        return controls;
    }
    const GliderPolar polar = GliderPolar::at_reference_loading(dg300_40);
    const DayWeather calm{};
    const AirMass still_air{ConvectiveLayer{2000.0, 0.0}, {}, 0.0, {}};
};

TEST_F(GliderInFlight, SinksAtThePolarInASteadyGlideInStillAir) {
    for (double v_kmh : {80.0, 100.0, 130.0, 160.0, 200.0}) {
        GliderState glider = flying_at(v_kmh);
        const GliderControls controls = gliding_at(v_kmh);
        for (int i = 0; i < 400; ++i) {
            advance_glider(glider, controls, still_air, calm, polar, step_s);
            ASSERT_NEAR(glider.vertical_speed_mps, dg300_vertical_speed(v_kmh), 1e-9) << v_kmh << " km/h, step " << i;
            ASSERT_NEAR(glider.energy_rate_mps, dg300_vertical_speed(v_kmh), 1e-9) << v_kmh << " km/h, step " << i;
        }
        EXPECT_NEAR(glider.altitude_m, 1000.0 + 20.0 * dg300_vertical_speed(v_kmh), 1e-9) << v_kmh << " km/h";
        EXPECT_DOUBLE_EQ(glider.airspeed_kmh, v_kmh);
        // Twenty seconds straight north at that airspeed.
        EXPECT_NEAR(glider.ground_position_m.north, 20.0 * v_kmh / 3.6, 1e-6);
    }
}

TEST_F(GliderInFlight, ClimbsInAThermalCoreAtTheCoreLiftPlusTheTurningSink) {
    // Allen's thermal at 1000 m in a 3000 m layer with w* 3.5 m/s, no sink around it.
    const ConvectiveLayer layer{3000.0, 3.5};
    const AirMass air(layer, {{"core", {0.0, 0.0}, {}}}, 0.0, {});
    const double airspeed_kmh = 92.0;
    const double speed_mps = airspeed_kmh / 3.6;
    const double radius_m = speed_mps * speed_mps / (gravity_mps2 * std::tan(pi_value / 4.0));   // 45 degrees of bank

    // The lift at that radius, from Allen's formulas: mean, radii, peak, and
    // the profile of the r1/r2 = 0.36 row.
    const double zzi = 1000.0 / 3000.0;
    const double mean = 3.5 * std::cbrt(zzi) * (1.0 - 1.1 * zzi);
    const double r2 = 0.102 * std::cbrt(zzi) * (1.0 - 0.25 * zzi) * 3000.0;
    const double r1 = (0.0011 * r2 + 0.14) * r2;
    ASSERT_LT(radius_m, r1) << "the circle lies inside the core";
    ASSERT_NEAR(r1 / r2, 0.36, 0.055) << "the 0.36 row of the profile table applies";
    const double peak = 3.0 * mean * (r2 * r2 * r2 - r2 * r2 * r1) / (r2 * r2 * r2 - r1 * r1 * r1);
    const double profile = 1.0 / (1.0 + std::pow(1.4866 * std::abs(radius_m / r2 - 0.0320), 4.8356)) - 0.0818 * radius_m / r2;
    const double lift = peak * profile;
    const double n = std::sqrt(2.0);
    const double turning_sink = std::pow(n, 1.5) * dg300_vertical_speed(airspeed_kmh / std::sqrt(n));
    EXPECT_NEAR(lift, 2.96, 0.01);            // a strong core: 3 m/s
    EXPECT_NEAR(turning_sink, -1.15, 0.01);   // 45 degrees costs two thirds more sink

    GliderState glider = flying_at(airspeed_kmh);
    glider.circling = true;
    glider.circle_centre_m = {0.0, 0.0};
    glider.circle_radius_m = radius_m;
    glider.circle_bearing_rad = 0.5 * pi_value;
    glider.position_m = {radius_m, 0.0};
    GliderControls controls = gliding_at(airspeed_kmh);
    controls.circling = true;
    controls.circle_radius_m = radius_m;
    controls.centring_speed_mps = 1.5;

    advance_glider(glider, controls, air, calm, polar, step_s);
    EXPECT_NEAR(glider.air_vertical_mps, lift, 1e-9);
    EXPECT_NEAR(glider.bank_rad, -pi_value / 4.0, 1e-12);
    EXPECT_NEAR(glider.vertical_speed_mps, lift + turning_sink, 1e-9);
    EXPECT_NEAR((glider.position_m - controls.circle_centre_target_m).length(), radius_m, 1e-9);

    // One full circle later it is still on the circle and has climbed at
    // that rate, give or take the change of the lift over the 65 m climbed.
    const double circle_s = 2.0 * pi_value * radius_m / speed_mps;
    const double start_m = glider.altitude_m;
    const int steps = contract::truncate_to_int32(circle_s / step_s);
    for (int i = 0; i < steps; ++i) advance_glider(glider, controls, air, calm, polar, step_s);
    EXPECT_NEAR((glider.altitude_m - start_m) / (steps * step_s), lift + turning_sink, 0.02);
    EXPECT_NEAR((glider.position_m - controls.circle_centre_target_m).length(), radius_m, 1e-9);
}

TEST_F(GliderInFlight, TradesSpeedForHeightWithoutLosingEnergyBeyondThePolarSink) {
    GliderState glider = flying_at(160.0);
    const GliderControls controls = gliding_at(90.0);
    double sink_m = 0.0;
    const double start_energy_m = glider.altitude_m + std::pow(160.0 / 3.6, 2) / (2.0 * gravity_mps2);
    bool climbed = false;
    for (int i = 0; i < 600; ++i) {
        advance_glider(glider, controls, still_air, calm, polar, step_s);
        sink_m += glider.polar_vertical_mps * step_s;
        climbed = climbed || glider.vertical_speed_mps > 5.0;
    }
    const double end_energy_m = glider.altitude_m + std::pow(glider.airspeed_kmh / 3.6, 2) / (2.0 * gravity_mps2);
    EXPECT_TRUE(climbed) << "pulling up from 160 to 90 km/h zooms the glider up";
    EXPECT_NEAR(end_energy_m - start_energy_m, sink_m, 1e-9);
    EXPECT_NEAR(glider.airspeed_kmh, 90.0, 0.01);
}

TEST_F(GliderInFlight, AirspeedFollowsTheStickWithAFirstOrderLag) {
    GliderState glider = flying_at(100.0);
    const GliderControls controls = gliding_at(110.0);
    for (int i = 0; i < 40; ++i) advance_glider(glider, controls, still_air, calm, polar, step_s);
    // One time constant closes about 63 % of a small step.
    EXPECT_NEAR(glider.airspeed_kmh, 110.0 - 10.0 * std::exp(-1.0), 0.1);
}

TEST_F(GliderInFlight, DriftsWithTheWindAboveTheSurfaceLayer) {
    const DayWeather westerly{.wind_from_deg = 270.0, .wind_speed_kmh = 36.0};
    GliderState glider = flying_at(100.0);
    const GliderControls controls = gliding_at(100.0);
    for (int i = 0; i < 200; ++i) advance_glider(glider, controls, still_air, westerly, polar, step_s);
    // Ten seconds north through the air, and 10 m/s toward the east over the ground.
    EXPECT_NEAR(glider.ground_position_m.east, 100.0, 1e-6);
    EXPECT_NEAR(glider.ground_position_m.north, 10.0 * 100.0 / 3.6, 1e-6);
    EXPECT_NEAR(glider.position_m.east, 0.0, 1e-6) << "in the air mass it went straight north";
}

TEST(GliderOnTheGround, BrakesToRestExactly) {
    const GliderPolar polar = GliderPolar::at_reference_loading(dg300_40);
    const AirMass still_air{ConvectiveLayer{2000.0, 0.0}, {}, 0.0, {}};
    GliderState glider;
    glider.airspeed_kmh = 20.0;
    GliderControls braking;
    braking.mode = MotionMode::ground_roll;
    braking.ground_acceleration_mps2 = -2.5;
    for (int i = 0; i < 100; ++i) advance_glider(glider, braking, still_air, DayWeather{}, polar, step_s);
    EXPECT_EQ(glider.airspeed_kmh, 0.0);
    EXPECT_EQ(glider.vertical_speed_mps, 0.0);
    EXPECT_EQ(glider.altitude_m, 0.0);
    EXPECT_TRUE(glider.on_ground);
}

}  // namespace
}  // namespace bench::flight
