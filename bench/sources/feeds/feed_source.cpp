// The feed as a live source; see feed_source.h.
#include "bench/sources/feeds/feed_source.h"

#include "bench/sources/feeds/feed_aircraft.h"

namespace bench::feeds {

FeedSource::FeedSource(Description description, std::unique_ptr<SimulatorFeed> feed)
    : description_(std::move(description)), feed_(std::move(feed)) {}

void FeedSource::prepare(PanelSession& session) { publish_cockpit(session.variables(), feed_->cockpit()); }

void FeedSource::before_frame(PanelSession& session, const live::FrameTime& time) {
    // A simulator's datagrams arrive in real time; a recording plays on the
    // panel's clock (faster with --speed) and waits while the user pauses.
    if (!description_.plays_recording) feed_ms_ = time.real_ms;
    else if (!time.paused) feed_ms_ += time.elapsed_ms;
    feed_->before_frame(feed_ms_, session.variables(), time.paused);
    report();
}

void FeedSource::after_frame(PanelSession& session, std::span<const SentEvent> events) {
    for (const SentEvent& event : events) feed_->on_event(event, feed_ms_, session.variables());
}

live::SourceStatus FeedSource::status() const {
    return feed_->has_data() ? live::SourceStatus{feed_->status()} : live::SourceStatus{description_.no_data};
}

void FeedSource::report() {
    const std::optional<SimulatorReading>& reading = feed_->last_reading();
    if (!reading) return;
    // What the simulator tells, and no more: the trace's columns of a flight's
    // inner workings (its phase, its true total-energy climb) stay empty.
    report_.state = aircraft_state(*reading, feed_->tick_counter());
}

}  // namespace bench::feeds
