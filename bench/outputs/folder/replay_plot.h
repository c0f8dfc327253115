// The replayed log at a glance: the altitude over the whole flight, shaded
// by what the glider does (on the ground, circling, flying straight) and
// marked at the pictures' moments; then, over a window of the flight, the
// logger's vario against the variometer's needle and the raw altitude
// derivative, and the airspeed the gauges were fed with the logged true airspeed.
#pragma once

#include <string>
#include <vector>

#include "bench/render/rgb_image.h"
#include "bench/outputs/folder/replayed_log.h"

namespace bench::folder {

// What the plot takes from one sampled frame. NaN where there is nothing to show.
struct ReplayPlotFrame {
    double log_time_s = 0.0;
    double altitude_m = 0.0;               // what the altimeter should show
    double needle_mps = 0.0;               // the electronic variometer's needle
    double logged_vario_mps = 0.0;         // the logger's vario
    double raw_vertical_speed_mps = 0.0;   // the altitude's change from fix to fix
    double airspeed_kmh = 0.0;             // indicated, as the gauges were fed
    double true_airspeed_kmh = 0.0;        // as logged
};

struct ReplayPlotMarker {
    double log_time_s = 0.0;
    std::string label;                     // "1", "2", ...
};

// `notes`: lines under the title (where the airspeed comes from, the figures
// of the comparison); `flight`: take-off to landing; `window`: the stretch
// the climb and speed charts show.
RgbImage draw_replay_plot(const std::string& title, const std::vector<std::string>& notes,
                          const std::vector<ReplayPlotFrame>& frames, const std::vector<LoggedSpan>& phases,
                          const TimeWindow& flight, const TimeWindow& window, const std::vector<ReplayPlotMarker>& markers);

}  // namespace bench::folder
