// The built-in glider flight as a live source: the flight model stepped on
// the panel's clock (N times faster with a speed of N), its variables set
// before every frame, and the pilot's clicks made at the gauges' controls,
// except on a gauge the user is working on: the pilot lets go of it until
// the user has left it alone for a while.
#pragma once

#include <cstdint>
#include <string>

#include "bench/flight/flight_model.h"
#include "bench/flight/published_variables.h"
#include "bench/live/live_source.h"
#include "bench/live/pilot_hands.h"

namespace bench::live {

class FlightSource : public LiveSource {
public:
    explicit FlightSource(flight::Scenario scenario);

    std::string describe() const override;
    void prepare(PanelSession& session) override;
    void before_frame(PanelSession& session, const FrameTime& time) override;
    void user_works(std::string_view module, std::int64_t real_ms) override;
    SourceStatus status() const override;
    const AircraftReport* aircraft() const override { return &report_; }
    bool finished() const override { return model_.finished(); }

    // The pilot's clicks left out because the user was working that gauge.
    std::size_t clicks_let_go() const { return clicks_let_go_; }
    std::size_t clicks_missed() const { return clicks_missed_; }

private:
    void publish(PanelSession& session);
    void make_due_clicks(PanelSession& session, std::int64_t real_ms);

    flight::FlightModel model_;
    std::int64_t flight_ms_ = 0;             // panel time the flight has had, pauses left out
    std::size_t next_click_ = 0;
    PilotHands hands_;
    std::size_t clicks_let_go_ = 0;
    std::size_t clicks_missed_ = 0;
    AircraftReport report_;
};

}  // namespace bench::live
