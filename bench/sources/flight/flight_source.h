// The built-in glider flight as a source: the flight model stepped on the
// panel's clock (N times faster with a speed of N), its aircraft state
// published before every frame, and the pilot's clicks made at the gauges'
// controls, except on a gauge the user is working on: the pilot lets go of it
// until the user has left it alone for a while. On a simulated clock of the
// model's own frame period it steps the model once a frame: `panel fly`.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bench/sources/flight/flight_model.h"
#include "bench/loop/live_source.h"
#include "bench/panel/pilot_hands.h"

namespace bench::flight {

class FlightSource : public live::LiveSource {
public:
    explicit FlightSource(Scenario scenario, std::int64_t frame_ms = default_frame_ms);

    std::string describe() const override;
    void prepare(PanelSession& session) override;
    void before_frame(PanelSession& session, const live::FrameTime& time) override;
    void user_works(std::string_view module, std::int64_t real_ms) override;
    live::SourceStatus status() const override;
    const AircraftReport* aircraft() const override { return &report_; }
    bool finished() const override { return model_.finished(); }

    // The flight's frame now shown.
    const FlightSample& sample() const { return model_.sample(); }
    const Scenario& scenario() const { return model_.scenario(); }
    // Every click the pilot has planned so far, made or still to come.
    const std::vector<panel::PilotClick>& planned_clicks() const { return model_.pilot().clicks(); }

    // The pilot's clicks left out because the user was working that gauge,
    // and those that hit no control of their gauge (a misplaced click).
    std::size_t clicks_let_go() const { return clicks_let_go_; }
    std::size_t clicks_missed() const { return clicks_missed_; }

private:
    void publish(PanelSession& session);
    void make_due_clicks(PanelSession& session, std::int64_t real_ms);

    FlightModel model_;
    std::int64_t flight_ms_ = 0;             // panel time the flight has had, pauses left out
    std::size_t next_click_ = 0;
    panel::PilotHands hands_;
    std::size_t clicks_let_go_ = 0;
    std::size_t clicks_missed_ = 0;
    AircraftReport report_;
};

}  // namespace bench::flight
