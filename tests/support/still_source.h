// A test's own source: a glider standing still, its tick counter stepping
// once a frame while the simulation runs. A test sets what it reports
// (`report`, the clicks its pilot makes in the next frame) and reads what it
// was told (the frames stepped, the events heard with the cockpit after them).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "bench/loop/live_source.h"
#include "tests/support/tick_counter.h"

namespace test_support {

class StillSource : public bench::loop::LiveSource {
public:
    std::string describe() const override { return "still"; }
    const bench::AircraftReport* aircraft() const override { return &report; }
    const bench::AircraftReport* step(const bench::loop::FrameTime& time) override {
        ticks.next(!time.paused);
        report.state.tick = ticks.ticks();
        report.state.paused = time.paused;
        ++steps;
        stepped_due = std::exchange(due, {});
        return &report;
    }
    std::span<const bench::loop::DueClick> due_clicks() const override { return stepped_due; }
    void on_events(std::span<const bench::SentEvent> events, const bench::CockpitState& cockpit) override {
        heard.insert(heard.end(), events.begin(), events.end());
        cockpit_heard = cockpit;
    }
    void finish() override { ++finished; }

    bench::AircraftReport report;
    std::vector<bench::loop::DueClick> due;           // made in the next frame
    std::int64_t steps = 0;
    std::vector<bench::SentEvent> heard;
    bench::CockpitState cockpit_heard;
    int finished = 0;
    TickCounter ticks;

private:
    std::vector<bench::loop::DueClick> stepped_due;
};

}  // namespace test_support
