// The log turned into host variables: the altitude source and its fallback,
// a smooth vertical speed, the airspeed from IAS, TAS or ground speed, values
// between the fixes, the take-off and landing, a log without usable fixes,
// and logged values no flight can have left out for what stands in for them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>

#include "bench/core/host_variables.h"
#include "bench/core/published_variables.h"
#include "bench/sources/log/log_source.h"
#include "bench/sources/log/logged_flight.h"

namespace bench::log {
namespace {

const std::filesystem::path fixtures = REPLAY_FIXTURES_DIR;

// A fixture log, read as the replay reads it.
IgcLog read_log(const std::filesystem::path& file) {
    std::ostringstream notes;
    return read_igc_file(file, notes);
}

// The fixes after a recorder's A record, as a log begins.
IgcLog parse(const std::string& text) {
    std::istringstream in("AXXX test recorder\n" + text);
    return parse_igc(in, "test.igc");
}

// A B record at `second` of 12:00, `north_m` north of 51N 7E, with a pressure
// and a GNSS altitude and the extension digits given.
std::string fix(int second, double north_m, int pressure_m, int gnss_m, const std::string& extensions = "",
                char validity = 'A') {
    const double minutes = north_m / 1852.0;   // a minute of latitude is a nautical mile
    char line[96];
    std::snprintf(line, sizeof line, "B12%02d%02d51%05dN00700000E%c%05d%05d%s\n", second / 60, second % 60,
                  static_cast<int>(std::lround(minutes * 1000.0)), validity, pressure_m, gnss_m, extensions.c_str());
    return line;
}

TEST(LoggedFlight, WithoutAPressureSensorTheGnssAltitudeAndOnlyValidFixes) {
    const IgcLog log = read_log(fixtures / "gnss_only.igc");
    const LoggedFlight flight(log, "gnss_only.igc");
    EXPECT_EQ(flight.altitude_source(), AltitudeSource::gnss);
    EXPECT_EQ(flight.fixes_left_out(), 1u);
    ASSERT_EQ(flight.fixes().size(), 3u);
    EXPECT_DOUBLE_EQ(flight.fixes()[0].altitude_m, 400.0);
    EXPECT_DOUBLE_EQ(flight.at(flight.first_s() + 1.0).altitude_m, 401.0);   // between 400 at 0 s and 402 at 2 s
    EXPECT_EQ(flight.airspeed_source(), AirspeedSource::ground_speed);
}

TEST(LoggedFlight, PressureAltitudeWhereTheLogHasIt) {
    const IgcLog log = read_log(fixtures / "bad_line.igc");
    const LoggedFlight flight(log, "bad_line.igc");
    EXPECT_EQ(flight.altitude_source(), AltitudeSource::pressure);
    EXPECT_EQ(flight.fixes().size(), 3u);   // the fix without a satellite fix stays: its pressure altitude holds
    EXPECT_EQ(flight.invalid_fixes(), 1u);
    EXPECT_DOUBLE_EQ(flight.fixes()[1].altitude_m, 302.0);
}

TEST(LoggedFlight, ALogWithoutUsableFixesIsAnErrorNamingTheFile) {
    for (const char* name : {"no_fixes.igc", "gnss_all_invalid"}) {
        SCOPED_TRACE(name);
        const IgcLog log = std::string(name) == "no_fixes.igc"
                               ? read_log(fixtures / name)
                               : parse(fix(0, 0, 0, 0, "", 'V') + fix(1, 0, 0, 0, "", 'V'));
        try {
            const LoggedFlight flight(log, name);
            FAIL() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(name), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("no usable fixes"), std::string::npos) << error.what();
        }
    }
}

TEST(LoggedFlight, TheVerticalSpeedIsSmoothWhereTheLoggedAltitudeStepsInWholeMetres) {
    // A steady climb of 0.5 m/s, logged in whole metres once a second.
    std::string text;
    for (int s = 0; s <= 60; ++s) text += fix(s, 0, 1000 + s / 2, 1000);
    const LoggedFlight flight(parse(text), "test.igc");
    double largest_raw_step = 0.0;
    for (std::size_t i = 3; i + 3 < flight.fixes().size(); ++i) {
        const LoggedState& state = flight.fixes()[i];
        EXPECT_NEAR(state.vertical_speed_mps, 0.5, 0.15) << "at fix " << i;
        largest_raw_step = std::max(largest_raw_step, std::abs(state.raw_vertical_speed_mps - 0.5));
    }
    EXPECT_DOUBLE_EQ(largest_raw_step, 0.5);   // the raw derivative jumps between 0 and 1 m/s
    // Between the fixes the vertical speed moves on smoothly, not in a step.
    const double a = flight.at(flight.first_s() + 10.0).vertical_speed_mps;
    const double b = flight.at(flight.first_s() + 11.0).vertical_speed_mps;
    EXPECT_NEAR(flight.at(flight.first_s() + 10.5).vertical_speed_mps, (a + b) / 2.0, 1e-12);
}

TEST(LoggedFlight, AirspeedFromIasElseTasWithTheAirDensityElseGroundSpeed) {
    // IAS logged: used as it is.
    const std::string ias_header = "I023638IAS3941TAS\n";
    const LoggedFlight with_ias(parse(ias_header + fix(0, 0, 3000, 3000, "100130") + fix(1, 36, 3000, 3000, "100130")),
                                "test.igc");
    EXPECT_EQ(with_ias.airspeed_source(), AirspeedSource::indicated);
    EXPECT_DOUBLE_EQ(with_ias.fixes()[0].airspeed_kmh, 100.0);

    // TAS only: indicated is lower by the square root of the density ratio,
    // 0.742 at 3000 m in the standard atmosphere; the same at sea level.
    const std::string tas_header = "I013638TAS\n";
    const LoggedFlight high(parse(tas_header + fix(0, 0, 3000, 3000, "130") + fix(1, 36, 3000, 3000, "130")), "test.igc");
    EXPECT_EQ(high.airspeed_source(), AirspeedSource::true_airspeed);
    EXPECT_NEAR(high.fixes()[0].airspeed_kmh, 130.0 * std::sqrt(0.7423), 0.1);
    EXPECT_NEAR(indicated_airspeed_kmh(130.0, 0.0, std::nullopt), 130.0, 0.01);
    // A warmer day than the standard one: thinner air, lower indicated airspeed.
    EXPECT_LT(indicated_airspeed_kmh(130.0, 3000.0, 10.0), indicated_airspeed_kmh(130.0, 3000.0, std::nullopt));

    // Neither: the ground speed, 36 m a second north is 129.6 km/h.
    std::string text;
    for (int s = 0; s <= 20; ++s) text += fix(s, 36.0 * s, 500, 500);
    const LoggedFlight ground(parse(text), "test.igc");
    EXPECT_EQ(ground.airspeed_source(), AirspeedSource::ground_speed);
    EXPECT_NEAR(ground.fixes()[10].airspeed_kmh, 129.6, 0.5);
}

TEST(LoggedFlight, TakeOffAndLandingFromTheGroundSpeed) {
    // 60 s standing, 120 s flying north at 36 m/s, 60 s standing again.
    std::string text;
    double north_m = 0.0;
    for (int s = 0; s < 240; ++s) {
        if (s >= 60 && s < 180) north_m += 36.0;
        text += fix(s, north_m, s >= 60 && s < 180 ? 100 + (s - 60) : 100, 150);
    }
    const LoggedFlight flight(parse(text), "test.igc");
    EXPECT_NEAR(flight.takeoff_s() - flight.first_s(), 60.0, 1.0);
    EXPECT_NEAR(flight.landing_s() - flight.first_s(), 180.0, 1.0);
    EXPECT_TRUE(flight.at(flight.first_s() + 30.0).on_ground);
    EXPECT_FALSE(flight.at(flight.first_s() + 120.0).on_ground);
    // The field: 150 m by the satellites where the pressure altitude reads 100.
    ASSERT_TRUE(flight.field_elevation_m().has_value());
    EXPECT_DOUBLE_EQ(*flight.field_elevation_m(), 150.0);
    EXPECT_DOUBLE_EQ(flight.field_altitude_m(), 100.0);
}

TEST(LoggedFlight, ALogCutOffInFlightEndsInTheAirNotInALanding) {
    // 60 s standing, then flying north at 36 m/s and climbing; `stop_s` ends the flight, or none.
    const auto flight_log = [](int end_s, int stop_s) {
        std::string text;
        double north_m = 0.0;
        for (int s = 0; s < end_s; ++s) {
            const bool flying = s >= 60 && s < stop_s;
            if (flying) north_m += 36.0;
            text += fix(s, north_m, flying ? 100 + (s - 60) : 100, 150);
        }
        return parse(text);
    };
    const struct Case {
        const char* name;
        int end_s, stop_s;
        bool in_the_air;
    } cases[] = {{"landed and standing", 240, 180, false}, {"cut off while flying", 180, 999, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LoggedFlight flight(flight_log(c.end_s, c.stop_s), "test.igc");
        EXPECT_EQ(flight.ends_in_the_air(), c.in_the_air);
        EXPECT_NEAR(flight.landing_s() - flight.first_s(), 180.0 - (c.in_the_air ? 1.0 : 0.0), 1.0);
    }
    // Without positions, the altitude: a log that ends high above its start is in the air.
    std::string high;
    for (int s = 0; s < 180; ++s) high += fix(s, 0.0, s < 60 ? 100 : 100 + 3 * (s - 60), 150);
    EXPECT_TRUE(LoggedFlight(parse(high), "test.igc").ends_in_the_air());
}

TEST(LoggedFlight, ImpossibleLoggedValuesAreLeftOutAndTheLogsOtherValuesStandIn) {
    // TAS in 1/100 km/h, OAT in 1/10 degC, VAT in 1/100 m/s; the first fix good throughout.
    const std::string header = "I033640TAS4145OAT4649VAT\n";
    const std::string good = "10000-01500100";   // 100 km/h, -15.0 degC, +1.00 m/s
    const struct Case {
        const char* name;
        int pressure_m;               // of the second fix
        const char* extensions;       // of the second fix
        ValuesOutOfBounds expected;
    } cases[] = {
        {"-300 degC", 1000, "10000-30000100", {.temperatures = 1}},
        {"an airspeed of 1000 km/h", 1000, "99999-01500100", {.airspeeds = 1}},
        {"a vario of 99 m/s", 1000, "10000-01509999", {.varios = 1}},
        {"an altitude of 99 km", 99999, "10000-01500100", {.altitudes = 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LoggedFlight flight(parse(header + fix(0, 0, 1000, 1000, good) + fix(1, 28, c.pressure_m, 1000, c.extensions) +
                                        fix(2, 56, 1000, 1000, good)),
                                  "test.igc");
        const ValuesOutOfBounds& bad = flight.out_of_bounds();
        EXPECT_EQ(bad.altitudes, c.expected.altitudes);
        EXPECT_EQ(bad.airspeeds, c.expected.airspeeds);
        EXPECT_EQ(bad.temperatures, c.expected.temperatures);
        EXPECT_EQ(bad.varios, c.expected.varios);
        ASSERT_EQ(flight.fixes().size(), c.expected.altitudes > 0 ? 2u : 3u);
        const LoggedState& second = flight.fixes()[1];
        for (const double value : {second.altitude_m, second.airspeed_kmh, second.vertical_speed_mps}) EXPECT_TRUE(std::isfinite(value));
        EXPECT_DOUBLE_EQ(second.altitude_m, 1000.0);
        if (c.expected.temperatures > 0) {
            // The standard atmosphere's temperature makes the true airspeed indicated.
            EXPECT_FALSE(second.outside_temperature_c.has_value());
            EXPECT_DOUBLE_EQ(second.airspeed_kmh, indicated_airspeed_kmh(100.0, 1000.0, std::nullopt));
        }
        if (c.expected.airspeeds > 0) {
            EXPECT_DOUBLE_EQ(second.airspeed_kmh, flight.fixes()[0].airspeed_kmh) << "the last good one holds";
        }
        if (c.expected.varios > 0) {
            EXPECT_FALSE(second.logged_vario_mps.has_value());
        }
    }
}

TEST(LoggedFlight, WithoutALoggedTemperatureTheGaugesReadTheStandardAtmospheres) {
    const LoggedFlight flight(parse("I013640TAS\n" + fix(0, 0, 1000, 1000, "10000") + fix(1, 28, 1000, 1000, "10000")), "test.igc");
    const LogSource source(flight, VarioMode::vario);
    HostVariables variables;
    const AircraftState aircraft = source.aircraft_at(0, 0);
    publish(variables, &aircraft, {});
    // 15 degC at sea level, 6.5 degC less a kilometre up; the variable holds degrees / 256.
    EXPECT_NEAR(variables.as_double(token::outside_temperature_256), 8.5 / 256.0, 1e-12);
}

}  // namespace
}  // namespace bench::log
