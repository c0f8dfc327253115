// A flight log's figures at one moment, and the stretches of the flight
// between its take-off and its landing: what a log source reports in its
// frames, and what the replay's folder reads back from them.
#pragma once

#include <optional>

#include "bench/core/aircraft_position.h"
#include "bench/core/aircraft_state.h"

namespace bench {

// What the flight does at a fix.
enum class LoggedPhase { on_ground, circling, straight };

// The flight at one moment.
struct LoggedState {
    double time_s = 0.0;                    // UTC seconds as in the log
    double altitude_m = 0.0;                // pressure altitude (or GNSS altitude, see altitude_source)
    double vertical_speed_mps = 0.0;        // smooth derivative of the altitude
    double raw_vertical_speed_mps = 0.0;    // altitude difference to the fix before over the time between
    double airspeed_kmh = 0.0;              // indicated
    double ground_speed_kmh = 0.0;
    std::optional<double> true_airspeed_kmh;
    std::optional<double> logged_vario_mps; // the logger's total-energy vario (VAT)
    std::optional<double> outside_temperature_c;
    bool on_ground = true;
    std::optional<AircraftPosition> position;   // from the fixes with a valid satellite fix
};

// A stretch of the flight in one phase, log time [start, end).
struct LoggedSpan {
    LoggedPhase phase = LoggedPhase::on_ground;
    double start_s = 0.0;
    double end_s = 0.0;
};

// What the log gave at the frame of `report`, made by a log source.
LoggedState logged_state(const AircraftReport& report);

}  // namespace bench
