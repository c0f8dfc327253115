// The log replayed on the bench's panel: the five gauges loaded into one
// session, the session's clock stepped frame by frame from the log's own UTC
// time, the host variables set by the log source, the pilot's clicks made at
// their times, and the simulated aircraft's events applied by the session.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "bench/core/gauge_view.h"
#include "bench/core/panel_session.h"
#include "bench/replay/log_source.h"
#include "bench/replay/replay_pilot.h"

namespace bench::replay {

class ReplayPanel {
public:
    // Loads the panel's modules (throws std::runtime_error from the session
    // when one cannot be loaded) and runs the frame at panel time 0.
    ReplayPanel(const LogSource& source, std::int64_t frame_ms, std::int64_t start_wall_ms);

    bool at_end() const { return panel_time_ms_ + frame_ms_ > source_.end_ms(); }
    // The next frame: the clock on by one frame, the log's variables, the
    // clicks due by then, and the gauges' update.
    void next_frame();

    std::int64_t panel_time_ms() const { return panel_time_ms_; }
    std::int64_t frame_index() const { return frame_; }
    std::vector<GaugeView> views() const;
    double pressure_setting_hpa() { return session_.variables().as_double(token::pressure_setting_hpa); }

    // Clicks made so far that hit no area of their gauge.
    std::size_t missed_clicks() const { return pilot_.missed_clicks(); }

private:
    const LogSource& source_;
    std::int64_t frame_ms_;
    PanelSession session_;
    std::vector<LoadedGauge*> gauges_;
    ReplayPilot pilot_;
    std::int64_t panel_time_ms_ = 0;
    std::int64_t frame_ = 0;
};

// The wall clock, ms since 1970, at `log_time_s` on the log's date ("2017-07-17");
// without a date, the bench's usual start.
std::int64_t wall_ms_of(const std::string& date, double log_time_s);

}  // namespace bench::replay
