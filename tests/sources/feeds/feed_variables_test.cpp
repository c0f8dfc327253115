// The host variables a simulator's reading sets through the one publisher, in the units the gauges read.
#include <gtest/gtest.h>

#include "bench/atmosphere/standard_atmosphere.h"
#include "bench/core/published_variables.h"
#include "bench/sources/feeds/simulator_reading.h"

namespace bench::feeds {
namespace {

// Publishes a hand-filled SimulatorReading into HostVariables and reads the variables back by
// token, so a change of unit or scale shows up here. The reading supplies the flight values, while
// the CockpitState passed beside it supplies the altimeter setting and the radio frequency.
// Separate tests hold the altimeter formula to standard atmosphere figures and check how small
// residual values are silenced for a parked glider.
TEST(FeedVariables, AReadingSetsEveryVariableInTheGaugesUnits) {
    SimulatorReading reading;
    reading.aircraft.vertical_speed_mps = -1.5;
    reading.aircraft.indicated_airspeed_kt = 60.0;
    reading.aircraft.altitude_m = 1200.0;
    reading.aircraft.flap_position = 0.7;
    reading.aircraft.outside_temperature_c = 12.8;
    reading.aircraft.time_rate = 4.0;
    HostVariables variables;
    reading.aircraft.tick = 41;
    publish(variables, &reading.aircraft, CockpitState{1013.25, 0x2345});
    EXPECT_DOUBLE_EQ(variables.as_double(token::vertical_speed_256), -384.0);
    EXPECT_DOUBLE_EQ(variables.as_double(token::airspeed_kt), 60.0);
    EXPECT_DOUBLE_EQ(variables.as_double(token::units), 2.0);
    EXPECT_DOUBLE_EQ(variables.as_double(token::altitude), 1200.0);
    EXPECT_DOUBLE_EQ(variables.as_double(token::pressure_setting_hpa), 1013.25);
    EXPECT_EQ(variables.as_uint32(token::com_frequency_bcd), 0x2345u);
    EXPECT_DOUBLE_EQ(variables.as_double(token::at_rest), 1.0);
    EXPECT_DOUBLE_EQ(variables.as_double(token::flap_position), 0.7);
    // This variable holds degrees divided by 256, the opposite of the vertical speed, which is
    // multiplied by 256: 12.8 is stored as 0.05, whereas -1.5 m/s becomes -384.
    EXPECT_DOUBLE_EQ(variables.as_double(token::outside_temperature_256) * 256.0, 12.8);
    EXPECT_DOUBLE_EQ(variables.as_double(token::rate_factor), 4.0);
    EXPECT_DOUBLE_EQ(variables.as_double(token::tick_counter), 41.0);
}

TEST(FeedVariables, TheAltimeterReadsHigherForAHigherSetting) {
    // The standard atmosphere's pressure altitudes: 1023.25 hPa lies 82.9 m below 1013.25 hPa, 1000 hPa 110.9 m above.
    EXPECT_DOUBLE_EQ(atmosphere::altimeter_reading_m(1500.0, 1013.25), 1500.0);
    // The offsets add to the altitude: 1500 + 82.9 = 1582.9 here, and 1500 - 110.9 = 1389.1 for
    // the lower setting.
    EXPECT_NEAR(atmosphere::altimeter_reading_m(1500.0, 1023.25), 1582.9, 0.1);
    EXPECT_NEAR(atmosphere::altimeter_reading_m(1500.0, 1000.0), 1389.1, 0.1);
}

TEST(FeedVariables, AGliderAtRestReadsZeroClimbAndNoResidualAirspeed) {
    SimulatorReading reading;
    reading.aircraft.on_ground = true;
    reading.aircraft.ground_speed_kt = 0.3;
    reading.aircraft.vertical_speed_mps = 0.0004;
    reading.aircraft.indicated_airspeed_kt = 0.6;
    HostVariables variables;
    publish(variables, &reading.aircraft, CockpitState{});
    // Compared exactly, since a needle at rest must get a true zero: 0.0004 m/s merely scaled
    // would leave 0.1024.
    EXPECT_EQ(variables.as_double(token::vertical_speed_256), 0.0);
    EXPECT_EQ(variables.as_double(token::airspeed_kt), 0.0);
    // The variable is 0 for the parked glider and 1 for the moving one in the first test, so it
    // reads the other way round from its name.
    EXPECT_EQ(variables.as_double(token::at_rest), 0.0);
    // A parked glider in a wind shows the wind on its airspeed indicator.
    reading.aircraft.indicated_airspeed_kt = 12.0;
    publish(variables, &reading.aircraft, CockpitState{});
    EXPECT_EQ(variables.as_double(token::airspeed_kt), 12.0);
}

}  // namespace
}  // namespace bench::feeds
