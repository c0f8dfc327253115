// The frame loop's part for a feed tested on its own: each frame the feed's
// report is published with the cockpit it decides, and a knob's event is
// applied to the cockpit once (by the bench's one rule) and handed to the feed.
#pragma once

#include <cstdint>
#include <span>

#include "bench/core/published_variables.h"
#include "bench/core/simulated_aircraft.h"
#include "bench/sources/feeds/simulator_feed.h"

namespace feeds_test {

struct FeedFrames {
    explicit FeedFrames(bench::feeds::SimulatorFeed& fed) : feed(fed) {}

    void frame(std::int64_t now_ms, bool held = false) {
        feed.step(now_ms, held);
        const bench::AircraftReport* report = feed.report();
        if (report != nullptr && report->cockpit) cockpit = *report->cockpit;
        publish();
    }

    void turn(bench::SentEvent event, std::int64_t now_ms) {
        bench::apply_simulated_event(cockpit, event);
        feed.on_events(std::span<const bench::SentEvent>(&event, 1), cockpit, now_ms);
        publish();
    }

    void publish() {
        const bench::AircraftReport* report = feed.report();
        bench::publish(variables, report != nullptr ? &report->state : nullptr, cockpit);
    }

    bench::feeds::SimulatorFeed& feed;
    bench::HostVariables variables;
    bench::CockpitState cockpit;
};

}  // namespace feeds_test
