// The flight log played in the live window.
#include "bench/replay/log_live_source.h"

#include <algorithm>
#include <limits>

#include "bench/flight/day_weather.h"
#include "bench/replay/replay_panel.h"
#include "contract/host_tokens.h"

namespace bench::replay {
namespace {

constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();

// The built-in flight's name for what the log shows the glider doing, for the trace's phase column.
flight::FlightPhase phase_at(const LoggedFlight& flight, double log_time_s) {
    if (log_time_s < flight.takeoff_s()) return flight::FlightPhase::before_takeoff;
    if (log_time_s > flight.landing_s()) return flight::FlightPhase::at_rest;
    for (const LoggedSpan& span : flight.phases()) {
        if (log_time_s >= span.start_s && log_time_s < span.end_s) {
            return span.phase == LoggedPhase::circling ? flight::FlightPhase::circling : flight::FlightPhase::glide_to_thermal;
        }
    }
    return flight::FlightPhase::glide_to_thermal;
}

}  // namespace

LogLiveSource::LogLiveSource(const std::filesystem::path& file, VarioMode mode, std::ostream& warnings)
    : name_(file.string()),
      log_(read_igc_file(file, warnings)),
      flight_((print_skipped_lines(log_, name_, warnings), log_), name_),
      source_(flight_, mode),
      pilot_(source_) {}

std::string LogLiveSource::describe() const {
    return "flight log " + std::filesystem::path(name_).filename().string() + (log_.date.empty() ? "" : " of " + log_.date);
}

std::optional<std::int64_t> LogLiveSource::start_wall_ms() const { return wall_ms_of(log_.date, source_.start_s()); }

void LogLiveSource::prepare(PanelSession& session) { source_.publish(session.variables(), 0, 0); }

void LogLiveSource::before_frame(PanelSession& session, const live::FrameTime& time) {
    // The simulation runs, the tick counter with it, until the log has played out.
    const bool running = !time.paused && !finished();
    if (running) replay_ms_ = std::min(replay_ms_ + time.elapsed_ms, source_.end_ms());
    ticks_.next(running);
    HostVariables& variables = session.variables();
    source_.publish(variables, replay_ms_, ticks_.ticks());
    pilot_.work(session, replay_ms_, [&](std::string_view module) { return hands_.free(module, time.real_ms); });
    // The clicks may have moved the altimeter's setting: the altitude follows it in this frame.
    source_.publish(variables, replay_ms_, ticks_.ticks());
    report(time, variables.as_double(token::pressure_setting_hpa));
}

void LogLiveSource::report(const live::FrameTime& time, double pressure_setting_hpa) {
    const double log_time_s = source_.log_time_s(replay_ms_);
    const LoggedState state = flight_.at(log_time_s);
    flight::FlightSample& sample = report_.sample;
    sample.panel_time_ms = time.panel_ms;
    sample.sim_time_s = static_cast<double>(replay_ms_) / 1000.0;
    sample.tick = ticks_.ticks();
    sample.paused = time.paused;
    sample.phase = phase_at(flight_, log_time_s);
    sample.glider.altitude_m = state.altitude_m;
    sample.glider.airspeed_kmh = state.airspeed_kmh;
    sample.glider.vertical_speed_mps = state.vertical_speed_mps;
    // The logger's own total-energy vario stands for the true one where it is logged.
    sample.glider.energy_rate_mps = state.logged_vario_mps.value_or(not_a_number);
    sample.glider.on_ground = state.on_ground;
    sample.outside_temperature_c = state.outside_temperature_c.value_or(not_a_number);
    report_.altimeter_should_show_m = flight::altimeter_reading_m(state.altitude_m, pressure_setting_hpa);
}

live::SourceStatus LogLiveSource::status() const {
    if (finished()) return {"The log has played out  (Esc quits)"};
    return {};
}

}  // namespace bench::replay
