// The flight log played on the panel.
#include "bench/sources/log/log_live_source.h"

#include <algorithm>

#include "bench/core/published_variables.h"
#include "bench/sources/log/logged_report.h"

namespace bench::replay {

LogLiveSource::LogLiveSource(const std::filesystem::path& file, VarioMode mode, std::ostream& warnings,
                             std::optional<std::int64_t> whole_frames_ms)
    : name_(file.string()),
      log_(read_igc_file(file, warnings)),
      flight_((print_skipped_lines(log_, name_, warnings), log_), name_),
      source_(flight_, mode),
      pilot_(source_),
      whole_frames_ms_(whole_frames_ms) {
    if (whole_frames_ms_ && *whole_frames_ms_ <= 0) throw std::runtime_error("a replay needs frames of at least 1 ms");
}

std::string LogLiveSource::describe() const {
    return "flight log " + std::filesystem::path(name_).filename().string() + (log_.date.empty() ? "" : " of " + log_.date);
}

std::optional<std::int64_t> LogLiveSource::start_wall_ms() const { return wall_ms_of(log_.date, source_.start_s()); }

void LogLiveSource::prepare(PanelSession& session) { source_.publish(session.variables(), 0, 0); }

void LogLiveSource::before_frame(PanelSession& session, const live::FrameTime& time) {
    // The simulation runs, the tick counter with it, until the log has played out.
    if (started_ && !time.paused && !finished()) {
        replay_ms_ = std::min(replay_ms_ + time.elapsed_ms, source_.end_ms());
        ++ticks_;
    }
    started_ = true;
    report(time.paused);
    HostVariables& variables = session.variables();
    publish_aircraft(variables, {report_.state, cockpit_state(variables)});
    pilot_.work(session, replay_ms_, [&](std::string_view module) { return hands_.free(module, time.real_ms); });
    // The clicks may have moved the altimeter's setting: the altitude follows it in this frame.
    publish_aircraft(variables, {report_.state, cockpit_state(variables)});
}

void LogLiveSource::report(bool paused) {
    report_ = logged_report(flight_, source_.log_time_s(replay_ms_), replay_ms_, ticks_);
    report_.state.paused = paused;
}

live::SourceStatus LogLiveSource::status() const {
    if (finished()) return {"The log has played out  (Esc quits)"};
    return {};
}

}  // namespace bench::replay
