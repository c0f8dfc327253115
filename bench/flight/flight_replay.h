// A recorded flight replayed on the bench's panel: the five gauges loaded
// into one session, the session's clock stepped frame by frame, the host
// variables set from the flight, the pilot's clicks made at their times, and
// the simulated aircraft's events applied by the session.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "bench/core/gauge_view.h"
#include "bench/core/panel_session.h"
#include "bench/flight/flight_model.h"
#include "bench/flight/published_variables.h"

namespace bench::flight {

// The panel from left to right.
inline constexpr std::array<std::string_view, 5> panel_modules{"zendavar", "pollavar", "fartelo", "altrimo", "radiqon"};

class FlightReplay {
public:
    // Loads the panel's modules (throws std::runtime_error from the session
    // when one cannot be loaded) and runs the frame at panel time 0.
    explicit FlightReplay(const FlightRecord& record, AltitudeUnits units = AltitudeUnits::metres);

    // Whether the frame shown is the flight's last.
    bool at_end() const { return frame_ + 1 >= record_.samples.size(); }

    // The next frame: the clock on by one frame, the flight's variables, the
    // clicks due by then, and the gauges' update.
    void next_frame();

    std::size_t frame_index() const { return frame_; }
    const FlightSample& sample() const { return record_.samples[frame_]; }
    const FlightRecord& record() const { return record_; }

    // What the simulated aircraft holds now.
    CockpitState cockpit();
    PublishInputs publish_inputs() { return {sample(), record_.scenario, cockpit(), units_}; }

    LoadedGauge& gauge(std::string_view module) const;
    std::vector<GaugeView> views() const;

    // Clicks made so far that hit no area of their gauge (a misplaced click).
    std::size_t missed_clicks() const { return missed_clicks_; }

private:
    void publish();
    void make_due_clicks();

    const FlightRecord& record_;
    AltitudeUnits units_;
    PanelSession session_;
    std::vector<LoadedGauge*> gauges_;
    std::size_t frame_ = 0;
    std::size_t next_click_ = 0;
    std::size_t missed_clicks_ = 0;
};

}  // namespace bench::flight
