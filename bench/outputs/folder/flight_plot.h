// The flight at a glance: altitude with the altimeter's reading and the
// variometer's required altitude, the true total-energy climb with the
// variometer's needle and average climb, and the airspeed with the speed to
// fly and the variometer's speed-to-fly arrow, over the flight's time, on a
// background coloured by phase and marked at the pictures' moments.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bench/core/flight_phase.h"
#include "bench/render/rgb_image.h"

namespace bench::folder {

// What the plot takes from one frame.
struct PlotFrame {
    double time_s = 0.0;
    FlightPhase phase = FlightPhase::before_takeoff;
    bool paused = false;
    double altitude_m = 0.0;
    std::optional<double> altimeter_m;
    std::optional<int> required_altitude_m;
    double te_climb_mps = 0.0;
    std::optional<double> vario_needle_mps;
    std::optional<double> average_climb_mps;
    double airspeed_kmh = 0.0;
    double speed_to_fly_kmh = 0.0;
    std::optional<int> stf_arrow;
};

struct PlotMarker {
    double time_s = 0.0;
    std::string label;     // "1", "2", ...
};

RgbImage draw_flight_plot(const std::string& title, const std::vector<PlotFrame>& frames,
                          const std::vector<PhaseSpan>& phases, const std::vector<PlotMarker>& markers);

}  // namespace bench::folder
