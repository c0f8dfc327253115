// The log's figures into a frame's report.
#include "bench/sources/log/logged_report.h"

#include "bench/core/unit_conversions.h"
#include "bench/sources/log/log_source.h"

namespace bench::log {
namespace {

// What the log shows the glider doing, as one of a flight's stages.
FlightPhase phase_at(const LoggedFlight& logged, double log_time_s) {
    if (log_time_s < logged.takeoff_s()) return FlightPhase::before_takeoff;
    if (log_time_s > logged.landing_s()) return FlightPhase::at_rest;
    for (const LoggedSpan& span : logged.phases()) {
        if (log_time_s >= span.start_s && log_time_s < span.end_s) {
            return span.phase == LoggedPhase::circling ? FlightPhase::circling : FlightPhase::glide_to_thermal;
        }
    }
    return FlightPhase::glide_to_thermal;
}

}  // namespace

AircraftReport logged_report(const LoggedFlight& flight, double log_time_s, std::int64_t replay_ms, std::int64_t tick) {
    const LoggedState logged = flight.at(log_time_s);
    AircraftReport report;
    report.state = LogSource::aircraft(logged, tick);
    AircraftDetails& details = report.details;
    details.sim_time_s = seconds_of_ms(replay_ms);
    details.played_ms = replay_ms;
    details.log_time_s = logged.time_s;
    details.phase = phase_at(flight, log_time_s);
    details.airspeed_kmh = logged.airspeed_kmh;
    // The logger's own total-energy vario stands for the true one where it is logged.
    details.energy_rate_mps = logged.logged_vario_mps;
    details.raw_vertical_speed_mps = logged.raw_vertical_speed_mps;
    details.true_airspeed_kmh = logged.true_airspeed_kmh;
    details.ground_speed_kmh = logged.ground_speed_kmh;
    details.measured_temperature_c = logged.outside_temperature_c;
    return report;
}

}  // namespace bench::log
