// The flight log played on the panel.
#include "bench/sources/log/log_live_source.h"

#include <algorithm>

#include "bench/core/published_variables.h"
#include "bench/sources/log/logged_report.h"

namespace bench::log {

// The members are built in the order the class declares them, each from ones before it. The comma
// expression prints the skipped lines before LoggedFlight can throw over a log without usable
// fixes, so the user still sees why lines were dropped.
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

const AircraftReport* LogLiveSource::step(const loop::FrameTime& time) {
    // The simulation runs, the tick counter with it, until the log has played out.
    if (started_ && !time.paused && !finished()) {
        // Held at the log's end: at 990 ms of 1000, a frame of 16 ms leaves the replay at 1000,
        // not 1006.
        replay_ms_ = std::min(replay_ms_ + time.elapsed_ms, source_.end_ms());
        ++ticks_;
    }
    // The first step only sets this, so the first frame shows the log at replay time 0 with no
    // tick counted.
    started_ = true;
    report(time.paused);
    due_.clear();
    pilot_.work(replay_ms_, due_);
    return &report_;
}

void LogLiveSource::report(bool paused) {
    report_ = logged_report(flight_, source_.log_time_s(replay_ms_), replay_ms_, ticks_);
    report_.state.paused = paused;
}

loop::SourceStatus LogLiveSource::status() const {
    if (finished()) return {"The log has played out  (Esc quits)"};
    return {};
}

}  // namespace bench::log
