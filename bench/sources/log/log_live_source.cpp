// The flight log played on the panel.
#include "bench/sources/log/log_live_source.h"

#include <algorithm>

#include "bench/sources/flight/flight_phase.h"

namespace bench::replay {
namespace {

// What the log shows the glider doing, for the trace's phase column, as one
// of the built-in flight's stages.
flight::FlightPhase phase_at(const LoggedFlight& logged, double log_time_s) {
    using flight::FlightPhase;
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

LogLiveSource::LogLiveSource(const std::filesystem::path& file, VarioMode mode, std::ostream& warnings,
                             std::optional<std::int64_t> whole_frames_ms)
    : name_(file.string()),
      log_(read_igc_file(file, warnings)),
      flight_((print_skipped_lines(log_, name_, warnings), log_), name_),
      source_(flight_, mode),
      pilot_(source_),
      whole_frames_ms_(whole_frames_ms) {
    if (whole_frames_ms_ && *whole_frames_ms_ <= 0) throw std::runtime_error("a replay needs frames of at least 1 ms");
    report(false);
}

std::string LogLiveSource::describe() const {
    return "flight log " + std::filesystem::path(name_).filename().string() + (log_.date.empty() ? "" : " of " + log_.date);
}

std::optional<std::int64_t> LogLiveSource::start_wall_ms() const { return wall_ms_of(log_.date, source_.start_s()); }

const AircraftReport* LogLiveSource::step(const live::FrameTime& time) {
    // The simulation runs, the tick counter with it, until the log has played out.
    if (started_ && !time.paused && !finished()) {
        replay_ms_ = std::min(replay_ms_ + time.elapsed_ms, source_.end_ms());
        ++ticks_;
    }
    started_ = true;
    report(time.paused);
    due_.clear();
    pilot_.work(replay_ms_, due_);
    return &report_;
}

void LogLiveSource::report(bool paused) {
    const double log_time_s = source_.log_time_s(replay_ms_);
    const LoggedState logged = flight_.at(log_time_s);
    report_.state = LogSource::aircraft(logged, ticks_);
    report_.state.paused = paused;
    AircraftDetails& details = report_.details;
    details.sim_time_s = seconds_of_ms(replay_ms_);
    details.phase = flight::phase_name(phase_at(flight_, log_time_s));
    details.airspeed_kmh = logged.airspeed_kmh;
    // The logger's own total-energy vario stands for the true one where it is logged.
    details.energy_rate_mps = logged.logged_vario_mps;
}

live::SourceStatus LogLiveSource::status() const {
    if (finished()) return {"The log has played out  (Esc quits)"};
    return {};
}

}  // namespace bench::replay
