// The host variables the flight publishes, each in the unit its gauge reads,
// and the altitude shown, which follows the altimeter's pressure setting.
#include <gtest/gtest.h>

#include <set>

#include "bench/flight/day_weather.h"
#include "bench/flight/published_variables.h"

namespace bench::flight {
namespace {

class Published : public ::testing::Test {
protected:
    // EXPECT_NE records a missing token but does not end the test, so the null case returns 0.0
    // instead of dereferencing. The inputs are put together anew on each call, which is why a test
    // can change the sample, scenario or cockpit and simply ask again.
    double value(std::int32_t token, AltitudeUnits units = AltitudeUnits::metres) const {
        const PublishedVariable* variable = find_published_variable(token);
        EXPECT_NE(variable, nullptr) << "token " << token;
        return variable == nullptr ? 0.0 : published_value(*variable, PublishInputs{sample, scenario, cockpit, units});
    }
    Scenario scenario = make_scenario("default", 1);
    FlightSample sample;
    CockpitState cockpit{.pressure_setting_hpa = 1013.25, .com_frequency_bcd = 0x2350};
};

TEST_F(Published, OneEntryForEveryTokenTheGaugesRead) {
    std::set<std::int32_t> tokens;
    for (const PublishedVariable& variable : published_variables()) {
        EXPECT_TRUE(tokens.insert(variable.token).second) << "token " << variable.token << " twice";
        EXPECT_FALSE(variable.property.empty());
        EXPECT_FALSE(variable.unit.empty());
    }
    // Comparing whole sets fails on a token too many as well as on one missing, so a new published
    // variable has to be added here too.
    EXPECT_EQ(tokens, (std::set<std::int32_t>{0x05, 0x17, 0x3C, 0x3D, 0x41, 0x4A, 0x4B, 0x148, 0x14F, 0x150, 0x15E}));
    // The simulated aircraft keeps the two values its gauges' events change.
    EXPECT_TRUE(find_published_variable(0x4B)->owned_by_aircraft);
    EXPECT_TRUE(find_published_variable(0x17)->owned_by_aircraft);
    EXPECT_EQ(find_published_variable(0x17)->kind, ValueKind::bcd32);
}

TEST_F(Published, SpeedsInKnotsAndSixteenthsOfTheVariometer) {
    sample.glider.airspeed_kmh = 185.2;
    sample.glider.vertical_speed_mps = -1.5;
    sample.glider.on_ground = false;
    // 185.2 km/h divided by 1.852 is 100 knots. The vertical speed is scaled by 256 and keeps its
    // sign: -1.5 m/s gives -384. Token 0x3C reads 1 here with on_ground false.
    EXPECT_DOUBLE_EQ(value(0x3D), 100.0);
    EXPECT_DOUBLE_EQ(value(0x41), -384.0);
    EXPECT_EQ(value(0x3C), 1.0);
}

TEST_F(Published, TemperatureTimes256IsDegrees) {
    sample.outside_temperature_c = 25.6;
    // The published number is the temperature divided by 256, so 25.6 degrees goes out as 0.1 and
    // the reader multiplies it back.
    EXPECT_DOUBLE_EQ(value(0x15E) * 256.0, 25.6);
}

TEST_F(Published, ClockAndRateForTheVariometer) {
    sample.tick = 1234;
    EXPECT_EQ(value(0x05), 1234.0);
    EXPECT_EQ(value(0x150), 1.0);
    EXPECT_EQ(value(0x148), 0.0);
    // The BCD word goes out as the plain integer it is, 9040 for 0x2350, and not as 123.5 MHz.
    EXPECT_EQ(value(0x17), static_cast<double>(0x2350));
    EXPECT_EQ(value(0x4B), 1013.25);
}

TEST_F(Published, AltitudeFollowsThePressureSetting) {
    scenario.weather.qnh_hpa = 1021.0;
    sample.glider.altitude_m = 1000.0;
    cockpit.pressure_setting_hpa = 1021.0;
    EXPECT_EQ(value(0x4A), 1000.0) << "set to the day's pressure it reads the true altitude";
    EXPECT_EQ(value(0x14F), 2.0);

    // Each hectopascal set too low reads about 8.3 metres too low, at every
    // height: the knob shifts the dial.
    struct Case {
        double altitude_m, setting_hpa, error_m;
    } const cases[] = {
        {0.0, 1020.0, -8.28},
        {1000.0, 1020.0, -8.28},
        {2000.0, 1022.0, 8.27},
        {0.0, 1013.25, -64.31},   // left at the standard setting
    };
    // The error depends on the setting's distance from the day's 1021 hPa: 1020 gives -8.28 m at 0
    // m and at 1000 m alike. The standard 1013.25 is 7.75 hPa too low, hence about -64 m.
    for (const Case& c : cases) {
        sample.glider.altitude_m = c.altitude_m;
        cockpit.pressure_setting_hpa = c.setting_hpa;
        EXPECT_NEAR(value(0x4A) - c.altitude_m, c.error_m, 0.005) << c.altitude_m << " m set to " << c.setting_hpa;
    }
}

TEST_F(Published, AltitudeInFeetUnlessTheUnitsSayMetres) {
    scenario.weather.qnh_hpa = 1013.25;
    sample.glider.altitude_m = 304.8;
    // 304.8 m at 0.3048 m to the foot is 1000 ft. Token 0x14F tells the gauge which unit 0x4A is
    // in, 0 for feet and 2 for metres, so the two must change together.
    EXPECT_DOUBLE_EQ(value(0x4A, AltitudeUnits::feet), 1000.0);
    EXPECT_EQ(value(0x14F, AltitudeUnits::feet), 0.0);
    EXPECT_DOUBLE_EQ(value(0x4A, AltitudeUnits::metres), 304.8);
}

TEST(DayWeather, TheWindGrowsThroughTheSurfaceLayerAndTheAirCoolsDryAdiabatically) {
    const DayWeather day{.qnh_hpa = 1013.25, .surface_temperature_c = 25.0, .wind_from_deg = 270.0, .wind_speed_kmh = 36.0};
    EXPECT_EQ(wind_at(day, 0.0).length(), 0.0);
    // 36 km/h is 10 m/s; the wind is nil at the ground, half that at 75 m and full at 1000 m.
    EXPECT_NEAR(wind_at(day, 75.0).east, 5.0, 1e-12);
    EXPECT_NEAR(wind_at(day, 1000.0).east, 10.0, 1e-12) << "a westerly blows toward the east";
    EXPECT_NEAR(wind_at(day, 1000.0).north, 0.0, 1e-12);
    // Dry air cools by 9.8 degrees per kilometre: 25.0 less 9.8 is 15.2.
    EXPECT_NEAR(outside_temperature_c(day, 1000.0), 15.2, 1e-12);
}

}  // namespace
}  // namespace bench::flight
