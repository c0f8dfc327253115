// A flight log as the live panel's source (`panel replay --live`): before
// each frame it sets the host variables, the tick counter included, from the
// log at the replay's time, which runs on the panel's clock (N times faster
// with a speed of N) and stands still while the user pauses. The pilot makes
// his settings before take-off as in the replay's folder, keeping off a
// gauge the user works. The replay ends at the end of the log.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "bench/live/live_source.h"
#include "bench/live/pilot_hands.h"
#include "bench/replay/igc_log.h"
#include "bench/replay/log_source.h"
#include "bench/replay/logged_flight.h"
#include "bench/replay/replay_pilot.h"

namespace bench::replay {

class LogLiveSource final : public live::LiveSource {
public:
    // Reads the log and prints the lines it skipped on `warnings`; throws
    // std::runtime_error naming the file when it cannot be read or has no
    // usable fix.
    LogLiveSource(const std::filesystem::path& file, VarioMode mode, std::ostream& warnings);
    LogLiveSource(const LogLiveSource&) = delete;
    LogLiveSource& operator=(const LogLiveSource&) = delete;

    std::string describe() const override;
    std::optional<std::int64_t> start_wall_ms() const override;
    void prepare(PanelSession& session) override;
    void before_frame(PanelSession& session, const live::FrameTime& time) override;
    void user_works(std::string_view module, std::int64_t real_ms) override { hands_.user_works(module, real_ms); }
    live::SourceStatus status() const override;
    const live::AircraftReport* aircraft() const override { return &report_; }
    bool finished() const override { return replay_ms_ >= source_.end_ms(); }

private:
    void report(const live::FrameTime& time, double pressure_setting_hpa);

    std::string name_;
    IgcLog log_;
    LoggedFlight flight_;
    LogSource source_;
    ReplayPilot pilot_;
    live::PilotHands hands_;
    live::TickCounter ticks_;
    std::int64_t replay_ms_ = 0;     // the replay's time: the panel's with the pauses left out, up to the log's end
    live::AircraftReport report_;
};

}  // namespace bench::replay
