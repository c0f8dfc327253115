// A simulator's feed as the live panel's source: each frame the feed takes
// what arrived and reports the aircraft and the simulator's settings; after
// the frame, the gauges' events go to the feed (and on to the simulator); the
// window shows "no data" while the feed is lost.
#pragma once

#include <memory>
#include <string>

#include "bench/sources/feeds/simulator_feed.h"
#include "bench/loop/live_source.h"

namespace bench::feeds {

class FeedSource final : public live::LiveSource {
public:
    struct Description {
        std::string title;          // "FlightGear on 127.0.0.1:5501", "recording take.rec (FlightGear)"
        std::string no_data;        // "no data from FlightGear on port 5501"
        bool plays_recording = false;
    };

    FeedSource(Description description, std::unique_ptr<SimulatorFeed> feed);

    std::string describe() const override { return description_.title; }
    const AircraftReport* aircraft() const override { return feed_->report(); }
    const AircraftReport* step(const live::FrameTime& time) override;
    void on_events(std::span<const SentEvent> events, const CockpitState& cockpit) override;
    live::SourceStatus status() const override;
    // A recording has played out once its last datagram is a second old.
    bool finished() const override { return feed_->finished() && !feed_->has_data(); }

    // Ends the link (X-Plane's subscription) and completes the recording; throws FileWriteError naming it.
    void finish() override { feed_->finish(); }

    const SimulatorFeed& feed() const { return *feed_; }

private:
    Description description_;
    std::unique_ptr<SimulatorFeed> feed_;
    std::int64_t feed_ms_ = 0;
};

}  // namespace bench::feeds
