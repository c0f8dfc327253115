// The built-in glider flight as a source: the flight model stepped on the
// panel's clock (N times faster with a speed of N), its aircraft state
// reported for every frame, and the pilot's clicks at the gauges' controls
// due by the flight's time (the loop keeps them off a gauge the user works).
// On a simulated clock of the model's own frame period it steps the model
// once a frame: `panel fly`.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "bench/sources/flight/flight_model.h"
#include "bench/loop/live_source.h"

namespace bench::flight {

class FlightSource : public loop::LiveSource {
public:
    explicit FlightSource(Scenario scenario, std::int64_t frame_ms = default_frame_ms);

    std::string describe() const override;
    const AircraftReport* aircraft() const override { return &report_; }
    const AircraftReport* step(const loop::FrameTime& time) override;
    std::span<const loop::DueClick> due_clicks() const override { return due_; }
    loop::SourceStatus status() const override;
    bool finished() const override { return model_.finished(); }

    // The flight's frame now shown.
    const FlightSample& sample() const { return model_.sample(); }
    const Scenario& scenario() const { return model_.scenario(); }
    // Every click the pilot has planned so far, made or still to come.
    const std::vector<panel::PilotClick>& planned_clicks() const { return model_.pilot().clicks(); }

private:
    FlightModel model_;
    std::int64_t flight_ms_ = 0;             // panel time the flight has had, pauses left out
    std::size_t next_click_ = 0;
    std::vector<loop::DueClick> due_;        // the pilot's clicks of the frame stepped last
    AircraftReport report_;
};

}  // namespace bench::flight
