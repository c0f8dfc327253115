// The flight's frame figures read from the frame's report.
#include "bench/outputs/folder/flown_flight.h"

namespace bench::folder {

// Flattens one aircraft report into the plain figures of a frame. A detail the report leaves empty
// becomes 0, and an empty phase becomes before_takeoff, so a 0 here can mean a missing value as
// well as a measured one.
FlownFrame flown_frame(const AircraftReport& report) {
    const AircraftDetails& details = report.details;
    FlownFrame frame;
    frame.panel_time_ms = details.played_ms.value_or(0);
    frame.phase = details.phase.value_or(FlightPhase::before_takeoff);
    frame.paused = report.state.paused;
    frame.altitude_m = report.state.altitude_m;
    frame.airspeed_kmh = details.airspeed_kmh.value_or(0.0);
    frame.energy_rate_mps = details.energy_rate_mps.value_or(0.0);
    frame.speed_to_fly_kmh = details.pilot_speed_to_fly_kmh.value_or(0.0);
    frame.goal_distance_m = details.goal_distance_m.value_or(0.0);
    return frame;
}

}  // namespace bench::folder
