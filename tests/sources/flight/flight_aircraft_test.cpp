// The built-in flight as the aircraft state every source reports: its
// figures in the state's units, the day's pressure with them; and the day's
// weather the flight flies in.
#include <gtest/gtest.h>

#include "bench/sources/flight/day_weather.h"
#include "bench/sources/flight/flight_aircraft.h"

namespace bench::flight {
namespace {

TEST(FlightAircraft, TheFlightsFiguresInTheStatesUnitsOnTheDaysPressure) {
    Scenario scenario = make_scenario("default", 1);
    // Set by hand, so that the expected pressure does not depend on what the scenario chose. It
    // reaches the state from the scenario, not from the sample.
    scenario.weather.qnh_hpa = 1021.0;
    FlightSample sample;
    // A knot is 1.852 km/h, so 185.2 km/h must come out as 100 kt.
    sample.glider.airspeed_kmh = 185.2;
    sample.glider.vertical_speed_mps = -1.5;
    sample.glider.altitude_m = 1000.0;
    sample.glider.on_ground = false;
    sample.outside_temperature_c = 25.6;
    sample.tick = 1234;
    const AircraftState state = aircraft_report(sample, scenario).state;
    EXPECT_DOUBLE_EQ(state.indicated_airspeed_kt, 100.0);
    EXPECT_EQ(state.vertical_speed_mps, -1.5);
    EXPECT_EQ(state.altitude_m, 1000.0);
    EXPECT_EQ(state.qnh_hpa, 1021.0);
    EXPECT_FALSE(state.on_ground);
    EXPECT_EQ(state.outside_temperature_c, 25.6);
    EXPECT_EQ(state.tick, 1234);
    EXPECT_EQ(state.flap_position, 0.0) << "the glider flies without flaps";
    EXPECT_EQ(state.time_rate, 1.0);
}

TEST(DayWeather, TheWindGrowsThroughTheSurfaceLayerAndTheAirCoolsDryAdiabatically) {
    // The wind direction is where it blows from, and 36 km/h is 10 m/s. At 75 m half of that is
    // expected, 5 m/s, and at 1000 m all of it.
    const DayWeather day{.qnh_hpa = 1013.25, .surface_temperature_c = 25.0, .wind_from_deg = 270.0, .wind_speed_kmh = 36.0};
    EXPECT_EQ(wind_at(day, 0.0).length(), 0.0);
    EXPECT_NEAR(wind_at(day, 75.0).east, 5.0, 1e-12);
    EXPECT_NEAR(wind_at(day, 1000.0).east, 10.0, 1e-12) << "a westerly blows toward the east";
    EXPECT_NEAR(wind_at(day, 1000.0).north, 0.0, 1e-12);
    // Dry air cools by 9.8 degC per kilometre: 25.0 - 9.8 = 15.2.
    EXPECT_NEAR(outside_temperature_c(day, 1000.0), 15.2, 1e-12);
}

}  // namespace
}  // namespace bench::flight
