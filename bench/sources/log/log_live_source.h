// A flight log as the panel's source (`panel replay`, `panel replay --live`):
// each frame it reports the aircraft, the tick counter included, from the log
// at the replay's time, which runs on the panel's clock (N times faster with
// a speed of N) and stands still while the user pauses; the tick counter
// steps once a frame while it runs. The pilot makes his settings before
// take-off (the loop keeps him off a gauge the user works). The replay ends
// at the end of the shown log (the folder's with its last whole frame before it).
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "bench/loop/live_source.h"
#include "bench/sources/log/igc_log.h"
#include "bench/sources/log/log_source.h"
#include "bench/sources/log/logged_flight.h"
#include "bench/sources/log/replay_pilot.h"

namespace bench::log {

class LogLiveSource final : public loop::LiveSource {
public:
    // Reads the log and prints the lines it skipped on `warnings`; throws
    // std::runtime_error naming the file when it cannot be read or has no
    // usable fix.
    // With `whole_frames_ms` (the folder's frames, on a simulated clock) the
    // replay is over when a frame more would pass the log's end; without, it
    // plays to the end itself.
    LogLiveSource(const std::filesystem::path& file, VarioMode mode, std::ostream& warnings,
                  std::optional<std::int64_t> whole_frames_ms = std::nullopt);
    LogLiveSource(const LogLiveSource&) = delete;
    LogLiveSource& operator=(const LogLiveSource&) = delete;

    std::string describe() const override;
    std::optional<std::int64_t> start_wall_ms() const override;
    const AircraftReport* aircraft() const override { return &report_; }
    const AircraftReport* step(const loop::FrameTime& time) override;
    std::span<const loop::DueClick> due_clicks() const override { return due_; }
    loop::SourceStatus status() const override;
    bool finished() const override {
        return whole_frames_ms_ ? replay_ms_ + *whole_frames_ms_ > source_.end_ms() : replay_ms_ >= source_.end_ms();
    }

    const IgcLog& log() const { return log_; }
    const LoggedFlight& flight() const { return flight_; }
    const LogSource& log_source() const { return source_; }
    // The replay's time now: the panel's with the pauses left out.
    std::int64_t replay_ms() const { return replay_ms_; }

private:
    // The aircraft and the trace's details at the replay's time, read from the log once a frame.
    void report(bool paused);

    std::string name_;
    IgcLog log_;
    LoggedFlight flight_;
    LogSource source_;
    ReplayPilot pilot_;
    std::vector<loop::DueClick> due_;    // the pilot's clicks of the frame stepped last
    std::optional<std::int64_t> whole_frames_ms_;
    std::int64_t ticks_ = 0;
    bool started_ = false;
    std::int64_t replay_ms_ = 0;     // the replay's time: the panel's with the pauses left out, up to the log's end
    AircraftReport report_;
};

}  // namespace bench::log
