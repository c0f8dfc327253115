// The feed as a live source; see feed_source.h.
#include "bench/feeds/feed_source.h"

#include "contract/units.h"

namespace bench::feeds {

FeedSource::FeedSource(Description description, std::unique_ptr<SimulatorFeed> feed)
    : description_(std::move(description)), feed_(std::move(feed)) {}

void FeedSource::prepare(PanelSession& session) { publish_cockpit(feed_->cockpit(), session.variables()); }

void FeedSource::before_frame(PanelSession& session, const live::FrameTime& time) {
    // A simulator's datagrams arrive in real time; a recording plays on the
    // panel's clock (faster with --speed) and waits while the user pauses.
    if (!description_.plays_recording) feed_ms_ = time.real_ms;
    else if (!time.paused) feed_ms_ += time.elapsed_ms;
    feed_->before_frame(feed_ms_, session.variables(), time.paused);
    report(time);
}

void FeedSource::after_frame(PanelSession& session, std::span<const SentEvent> events) {
    for (const SentEvent& event : events) feed_->on_event(event, feed_ms_, session.variables());
}

live::SourceStatus FeedSource::status() const {
    return feed_->has_data() ? live::SourceStatus{feed_->status()} : live::SourceStatus{description_.no_data};
}

void FeedSource::report(const live::FrameTime& time) {
    const std::optional<SimulatorReading>& reading = feed_->last_reading();
    if (!reading) return;
    flight::FlightSample& sample = report_.sample;
    sample.panel_time_ms = time.panel_ms;
    sample.tick = feed_->tick_counter();
    sample.paused = reading->paused;
    sample.glider.airspeed_kmh = reading->indicated_airspeed_kt * contract::kmh_per_knot;
    sample.glider.altitude_m = reading->pressure_altitude_m;
    sample.glider.vertical_speed_mps = reading->vertical_speed_mps;
    sample.glider.on_ground = reading->at_rest;
    sample.outside_temperature_c = reading->outside_temperature_c;
    report_.altimeter_should_show_m = flight::altimeter_reading_m(reading->pressure_altitude_m, feed_->cockpit().pressure_setting_hpa);
}

}  // namespace bench::feeds
