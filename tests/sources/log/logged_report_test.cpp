// The log's figures carried by the panel's frames: what the replay's folder
// reads back from a frame is what the log gave at that moment, and the
// frame names what the glider does there as one of a flight's stages.
#include "bench/sources/log/logged_report.h"

#include <gtest/gtest.h>

#include <deque>
#include <sstream>

namespace bench::log {
namespace {

const std::filesystem::path fixtures = REPLAY_FIXTURES_DIR;

LoggedFlight logged(const std::string& file) {
    std::ostringstream notes;
    static std::deque<IgcLog> logs;   // a flight keeps a reference to its log
    logs.push_back(read_igc_file(fixtures / file, notes));
    return LoggedFlight(logs.back(), file);
}

TEST(LoggedReport, TheFolderReadsBackWhatTheLogGave) {
    // One log with the logger's vario, TAS and temperature, one with GNSS only.
    for (const char* file : {"climb_and_glide.igc", "cold_air.igc", "gnss_only.igc"}) {
        const LoggedFlight flight = logged(file);
        const double span_s = flight.last_s() - flight.first_s();
        for (const double share : {-0.1, 0.0, 0.13, 0.5, 0.77, 1.0, 1.2}) {
            const double time_s = flight.first_s() + share * span_s;
            const LoggedState expected = flight.at(time_s);
            const AircraftReport report = logged_report(flight, time_s, 12'345, 67);
            const LoggedState read = logged_state(report);
            const std::string where = std::string(file) + " at " + std::to_string(share);
            EXPECT_EQ(read.time_s, expected.time_s) << where;
            EXPECT_EQ(read.altitude_m, expected.altitude_m) << where;
            EXPECT_EQ(read.vertical_speed_mps, expected.vertical_speed_mps) << where;
            EXPECT_EQ(read.raw_vertical_speed_mps, expected.raw_vertical_speed_mps) << where;
            EXPECT_EQ(read.airspeed_kmh, expected.airspeed_kmh) << where;
            EXPECT_EQ(read.ground_speed_kmh, expected.ground_speed_kmh) << where;
            EXPECT_EQ(read.true_airspeed_kmh, expected.true_airspeed_kmh) << where;
            EXPECT_EQ(read.logged_vario_mps, expected.logged_vario_mps) << where;
            EXPECT_EQ(read.outside_temperature_c, expected.outside_temperature_c) << where;
            EXPECT_EQ(read.on_ground, expected.on_ground) << where;
            EXPECT_EQ(report.details.played_ms, 12'345) << where;
            EXPECT_EQ(report.state.tick, 67) << where;
        }
    }
}

TEST(LoggedReport, NamesTheGlidersStage) {
    const LoggedFlight flight = logged("climb_and_glide.igc");
    const auto phase_at = [&](double time_s) { return logged_report(flight, time_s, 0, 0).details.phase; };
    EXPECT_EQ(phase_at(flight.takeoff_s() - 1.0), FlightPhase::before_takeoff);
    EXPECT_EQ(phase_at(flight.landing_s() + 1.0), FlightPhase::at_rest);
    for (const LoggedSpan& span : flight.phases()) {
        if (span.phase == LoggedPhase::on_ground || span.start_s < flight.takeoff_s() || span.end_s > flight.landing_s()) continue;
        const double middle_s = (span.start_s + span.end_s) / 2.0;
        EXPECT_EQ(phase_at(middle_s), span.phase == LoggedPhase::circling ? FlightPhase::circling : FlightPhase::glide_to_thermal)
            << middle_s;
    }
}

}  // namespace
}  // namespace bench::log
