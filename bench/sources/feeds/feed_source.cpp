// The feed as a live source; see feed_source.h.
#include "bench/sources/feeds/feed_source.h"

namespace bench::feeds {

FeedSource::FeedSource(Description description, std::unique_ptr<SimulatorFeed> feed)
    : description_(std::move(description)), feed_(std::move(feed)) {}

const AircraftReport* FeedSource::step(const live::FrameTime& time) {
    // A simulator's datagrams arrive in real time; a recording plays on the
    // panel's clock (faster with --speed) and waits while the user pauses.
    if (!description_.plays_recording) feed_ms_ = time.real_ms;
    else if (!time.paused) feed_ms_ += time.elapsed_ms;
    feed_->step(feed_ms_, time.paused);
    return feed_->report();
}

void FeedSource::on_events(std::span<const SentEvent> events, const CockpitState& cockpit) {
    feed_->on_events(events, cockpit, feed_ms_);
}

live::SourceStatus FeedSource::status() const {
    return feed_->has_data() ? live::SourceStatus{feed_->status()} : live::SourceStatus{description_.no_data};
}

}  // namespace bench::feeds
