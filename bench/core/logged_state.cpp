// A log's figures read back from a frame's report.
#include "bench/core/logged_state.h"

namespace bench {

LoggedState logged_state(const AircraftReport& report) {
    const AircraftState& state = report.state;
    const AircraftDetails& details = report.details;
    LoggedState logged;
    logged.time_s = details.log_time_s.value_or(0.0);
    logged.altitude_m = state.altitude_m;
    logged.vertical_speed_mps = state.vertical_speed_mps;
    logged.raw_vertical_speed_mps = details.raw_vertical_speed_mps.value_or(0.0);
    logged.airspeed_kmh = details.airspeed_kmh.value_or(0.0);
    logged.ground_speed_kmh = details.ground_speed_kmh.value_or(0.0);
    logged.true_airspeed_kmh = details.true_airspeed_kmh;
    logged.logged_vario_mps = details.energy_rate_mps;
    logged.outside_temperature_c = details.measured_temperature_c;
    logged.on_ground = state.on_ground;
    logged.position = state.position;
    return logged;
}

}  // namespace bench
