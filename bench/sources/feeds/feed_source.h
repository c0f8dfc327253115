// A simulator's feed as the live panel's source: before each frame the feed
// takes what arrived and sets the variables; after it, the gauges' events go
// to the feed (and on to FlightGear); the window shows "no data" while the
// feed is lost.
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
    void prepare(PanelSession& session) override;
    void before_frame(PanelSession& session, const live::FrameTime& time) override;
    void after_frame(PanelSession& session, std::span<const SentEvent> events) override;
    live::SourceStatus status() const override;
    const AircraftReport* aircraft() const override { return feed_->last_reading() ? &report_ : nullptr; }
    // A recording has played out once its last datagram is a second old.
    bool finished() const override { return feed_->finished() && !feed_->has_data(); }

    // Ends the link (X-Plane's subscription) and completes the recording; throws FileWriteError naming it.
    void finish() override { feed_->finish(); }

    const SimulatorFeed& feed() const { return *feed_; }

private:
    void report();

    Description description_;
    std::unique_ptr<SimulatorFeed> feed_;
    std::int64_t feed_ms_ = 0;
    AircraftReport report_;
};

}  // namespace bench::feeds
