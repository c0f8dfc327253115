// The host variables any source's aircraft state sets through the one
// publisher, each in the unit its gauge reads, the altitude shown, which
// follows the altimeter's pressure setting, and the one rule for a glider at rest.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "bench/core/published_variables.h"

namespace bench {
namespace {

class Published : public ::testing::Test {
protected:
    double value(std::int32_t token, AltitudeUnits units = AltitudeUnits::metres) const {
        const PublishedVariable* variable = find_published_variable(token);
        EXPECT_NE(variable, nullptr) << "token " << token;
        return variable == nullptr ? 0.0 : published_value(*variable, PublishInputs{aircraft, cockpit, units});
    }
    AircraftState aircraft;
    CockpitState cockpit{.pressure_setting_hpa = 1013.25, .com_frequency_bcd = 0x2350};
};

TEST_F(Published, OneEntryForEveryTokenTheGaugesRead) {
    std::set<std::int32_t> tokens;
    for (const PublishedVariable& variable : published_variables()) {
        EXPECT_TRUE(tokens.insert(variable.token).second) << "token " << variable.token << " twice";
        EXPECT_FALSE(variable.property.empty());
        EXPECT_FALSE(variable.unit.empty());
    }
    EXPECT_EQ(tokens, (std::set<std::int32_t>{0x05, 0x17, 0x3C, 0x3D, 0x41, 0x4A, 0x4B, 0x148, 0x14F, 0x150, 0x15E}));
    // The cockpit keeps the two values its gauges' events change.
    EXPECT_TRUE(find_published_variable(0x4B)->owned_by_cockpit);
    EXPECT_TRUE(find_published_variable(0x17)->owned_by_cockpit);
    EXPECT_EQ(find_published_variable(0x17)->kind, ValueKind::bcd32);
}

TEST_F(Published, SpeedsInKnotsAndSixteenthsOfTheVariometer) {
    aircraft.indicated_airspeed_kt = 100.0;
    aircraft.vertical_speed_mps = -1.5;
    aircraft.on_ground = false;
    EXPECT_DOUBLE_EQ(value(0x3D), 100.0);
    EXPECT_DOUBLE_EQ(value(0x41), -384.0);
    EXPECT_EQ(value(0x3C), 1.0);
}

TEST_F(Published, TemperatureTimes256IsDegrees) {
    aircraft.outside_temperature_c = 25.6;
    EXPECT_DOUBLE_EQ(value(0x15E) * 256.0, 25.6);
}

TEST_F(Published, ClockAndRateForTheVariometer) {
    aircraft.tick = 1234;
    EXPECT_EQ(value(0x05), 1234.0);
    EXPECT_EQ(value(0x150), 1.0);
    EXPECT_EQ(value(0x148), 0.0);
    EXPECT_EQ(value(0x17), static_cast<double>(0x2350));
    EXPECT_EQ(value(0x4B), 1013.25);
}

TEST_F(Published, AltitudeFollowsThePressureSetting) {
    aircraft.qnh_hpa = 1021.0;
    aircraft.altitude_m = 1000.0;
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
    for (const Case& c : cases) {
        aircraft.altitude_m = c.altitude_m;
        cockpit.pressure_setting_hpa = c.setting_hpa;
        EXPECT_NEAR(value(0x4A) - c.altitude_m, c.error_m, 0.005) << c.altitude_m << " m set to " << c.setting_hpa;
    }
}

TEST_F(Published, AltitudeInFeetUnlessTheUnitsSayMetres) {
    aircraft.qnh_hpa = 1013.25;
    aircraft.altitude_m = 304.8;
    EXPECT_DOUBLE_EQ(value(0x4A, AltitudeUnits::feet), 1000.0);
    EXPECT_EQ(value(0x14F, AltitudeUnits::feet), 0.0);
    EXPECT_DOUBLE_EQ(value(0x4A, AltitudeUnits::metres), 304.8);
}

TEST(PublishedState, AnAircraftStateSetsEveryVariableInTheGaugesUnits) {
    AircraftState aircraft;
    aircraft.vertical_speed_mps = -1.5;
    aircraft.indicated_airspeed_kt = 60.0;
    aircraft.altitude_m = 1200.0;
    aircraft.flap_position = 0.7;
    aircraft.outside_temperature_c = 12.8;
    aircraft.time_rate = 4.0;
    HostVariables variables;
    aircraft.tick = 41;
    publish(variables, &aircraft, CockpitState{1013.25, 0x2345});
    EXPECT_DOUBLE_EQ(variables.as_double(token::vertical_speed_256), -384.0);
    EXPECT_DOUBLE_EQ(variables.as_double(token::airspeed_kt), 60.0);
    EXPECT_DOUBLE_EQ(variables.as_double(token::units), 2.0);
    EXPECT_DOUBLE_EQ(variables.as_double(token::altitude), 1200.0);
    EXPECT_DOUBLE_EQ(variables.as_double(token::pressure_setting_hpa), 1013.25);
    EXPECT_EQ(variables.as_uint32(token::com_frequency_bcd), 0x2345u);
    EXPECT_DOUBLE_EQ(variables.as_double(token::at_rest), 1.0);
    EXPECT_DOUBLE_EQ(variables.as_double(token::flap_position), 0.7);
    EXPECT_DOUBLE_EQ(variables.as_double(token::outside_temperature_256) * 256.0, 12.8);
    EXPECT_DOUBLE_EQ(variables.as_double(token::rate_factor), 4.0);
    EXPECT_DOUBLE_EQ(variables.as_double(token::tick_counter), 41.0);
}

TEST(PublishedState, AGliderAtRestReadsZeroClimbAndNoResidualAirspeed) {
    AircraftState aircraft;
    aircraft.on_ground = true;
    aircraft.ground_speed_kt = 0.3;
    aircraft.vertical_speed_mps = 0.0004;
    aircraft.indicated_airspeed_kt = 0.6;
    HostVariables variables;
    publish(variables, &aircraft, CockpitState{});
    EXPECT_EQ(variables.as_double(token::vertical_speed_256), 0.0);
    EXPECT_EQ(variables.as_double(token::airspeed_kt), 0.0);
    EXPECT_EQ(variables.as_double(token::at_rest), 0.0);
    // A parked glider in a wind shows the wind on its airspeed indicator.
    aircraft.indicated_airspeed_kt = 12.0;
    publish(variables, &aircraft, CockpitState{});
    EXPECT_EQ(variables.as_double(token::airspeed_kt), 12.0);
}

// At rest is on the ground and slower than 1 kt over the ground, whatever
// the airspeed indicator reads: a parked glider in a wind reads the wind.
TEST(AtRest, OnTheGroundAndSlowerThanOneKnotOverIt) {
    struct Case {
        bool on_ground;
        std::optional<double> ground_speed_kt;
        double airspeed_kt, vertical_speed_mps;
        double at_rest_indicator, airspeed_shown_kt, vertical_speed_shown_256;
    } const cases[] = {
        {true, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},           // standing still
        {true, 0.4, 2.5, 0.02, 0.0, 2.5, 0.0},          // parked in a 3 kt wind: the wind on the dial, no climb
        {true, 0.4, 0.6, 0.0, 0.0, 0.0, 0.0},           // a pitot's noise below 1 kt reads nothing
        {true, 1.5, 1.5, 0.0, 1.0, 1.5, 0.0},           // rolling
        {false, 0.5, 40.0, 2.0, 1.0, 40.0, 512.0},      // flying slowly over the ground into a wind
        {true, std::nullopt, 0.0, 0.0, 1.0, 0.0, 0.0},  // a source that cannot tell the ground speed
    };
    for (const Case& c : cases) {
        AircraftState aircraft;
        aircraft.on_ground = c.on_ground;
        aircraft.ground_speed_kt = c.ground_speed_kt;
        aircraft.indicated_airspeed_kt = c.airspeed_kt;
        aircraft.vertical_speed_mps = c.vertical_speed_mps;
        HostVariables variables;
        publish(variables, &aircraft, CockpitState{});
        const std::string where = std::string(c.on_ground ? "on the ground" : "flying") + " at " +
                                  std::to_string(c.ground_speed_kt.value_or(-1.0)) + " kt over it";
        EXPECT_EQ(variables.as_double(token::at_rest), c.at_rest_indicator) << where;
        EXPECT_EQ(variables.as_double(token::airspeed_kt), c.airspeed_shown_kt) << where;
        EXPECT_EQ(variables.as_double(token::vertical_speed_256), c.vertical_speed_shown_256) << where;
    }
}

}  // namespace
}  // namespace bench
