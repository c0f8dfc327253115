// The feed as a live source; see feed_source.h.
#include "bench/sources/feeds/feed_source.h"

namespace bench::feeds {

FeedSource::FeedSource(Description description, std::unique_ptr<SimulatorFeed> feed, const RecordingPlayer* session,
                       std::optional<std::int64_t> start_wall_ms)
    : description_(std::move(description)), feed_(std::move(feed)), session_(session), start_wall_ms_(start_wall_ms) {}

const AircraftReport* FeedSource::step(const loop::FrameTime& time) {
    // A simulator's datagrams arrive in real time; a live session's recording
    // plays at its frames' times, which are the loop's; an older recording
    // plays on the panel's clock (faster with --speed) and waits while the user pauses.
    if (!description_.plays_recording) feed_ms_ = time.real_ms;
    else if (session_ != nullptr) feed_ms_ = time.panel_ms;
    else if (!time.paused) feed_ms_ += time.elapsed_ms;
    feed_->step(feed_ms_, time.paused);
    return feed_->report();
}

std::optional<loop::RecordedFrame> FeedSource::next_recorded_frame() const {
    if (session_ == nullptr) return std::nullopt;
    const std::optional<RecordedFrameEnd> next = session_->next_frame();
    if (!next) return std::nullopt;
    return loop::RecordedFrame{next->feed_ms, next->paused};
}

std::span<const loop::PanelInput> FeedSource::recorded_input() const {
    return session_ != nullptr ? session_->input() : std::span<const loop::PanelInput>{};
}

void FeedSource::on_events(std::span<const SentEvent> events, const CockpitState& cockpit) {
    feed_->on_events(events, cockpit, feed_ms_);
}

loop::SourceStatus FeedSource::status() const {
    return feed_->has_data() ? loop::SourceStatus{feed_->status()} : loop::SourceStatus{description_.no_data};
}

}  // namespace bench::feeds
