// A simulator's feed as the live panel's source: each frame the feed takes
// what arrived and reports the aircraft and the simulator's settings; after
// the frame, the gauges' events go to the feed (and on to the simulator); the
// window shows "no data" while the feed is lost.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "bench/sources/feeds/simulator_feed.h"
#include "bench/loop/live_source.h"

namespace bench::feeds {

class FeedSource final : public loop::LiveSource {
public:
    struct Description {
        std::string title;          // "FlightGear on 127.0.0.1:5501", "recording take.rec (FlightGear)"
        std::string no_data;        // "no data from FlightGear on port 5501"
        bool plays_recording = false;
    };

    // `session`: the feed's recording player when it plays a live session's
    // frames (it belongs to the feed), else null. `start_wall_ms`: the panel
    // clock's start, a recorded session's or the one a recording made now keeps.
    FeedSource(Description description, std::unique_ptr<SimulatorFeed> feed, const RecordingPlayer* session = nullptr,
               std::optional<std::int64_t> start_wall_ms = std::nullopt);

    std::string describe() const override { return description_.title; }
    std::optional<std::int64_t> start_wall_ms() const override { return start_wall_ms_; }
    const AircraftReport* aircraft() const override { return feed_->report(); }
    const AircraftReport* step(const loop::FrameTime& time) override;
    void on_events(std::span<const SentEvent> events, const CockpitState& cockpit) override;
    void on_user_input(std::span<const loop::PanelInput> input) override { feed_->record_input(input); }
    std::optional<loop::RecordedFrame> next_recorded_frame() const override;
    std::span<const loop::PanelInput> recorded_input() const override;
    loop::SourceStatus status() const override;
    // A recording has played out once its last datagram is a second old; a
    // live session's, once its last frame is played.
    bool finished() const override { return session_ != nullptr ? feed_->finished() : feed_->finished() && !feed_->has_data(); }

    // Ends the link (X-Plane's subscription) and completes the recording; throws FileWriteError naming it.
    void finish() override { feed_->finish(); }

    const SimulatorFeed& feed() const { return *feed_; }

private:
    Description description_;
    std::unique_ptr<SimulatorFeed> feed_;
    const RecordingPlayer* session_;
    std::optional<std::int64_t> start_wall_ms_;
    std::int64_t feed_ms_ = 0;
};

}  // namespace bench::feeds
