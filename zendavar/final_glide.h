// The variometer's final-glide computer: arming by sustained fast flight, the
// distance countdown with the speed toward the goal, the altitude required to
// arrive with the safety margin, and the wind found from the pilot's distance
// corrections.
#pragma once

namespace zendavar {

inline constexpr double final_glide_arm_above_kmh = 80.0;
inline constexpr double final_glide_disarm_below_kmh = 60.0;

// One countdown step inside the vario cycle (while final glide is active, the
// distance is above zero and no wind measurement runs): counts glide_distance
// down by this cycle's progress toward the goal and computes glide_sink and
// required_altitude at the averaged speed to fly.
//
// When stf_speed + wind_speed is zero the glider makes no progress toward the
// goal and there is no altitude to compute: required_altitude keeps its last
// value. Any other value without a 32-bit integer part (a polar that is not a
// number while wing_loading is still 0.0) becomes int32_indefinite.
void final_glide_step();

// Arms final glide after more than 15 whole seconds above
// final_glide_arm_above_kmh and disarms it after as long below
// final_glide_disarm_below_kmh; the first line runs it at every update while
// the instrument is on.
void final_glide_arming_check();

// The pilot starts a wind measurement: the distance and time it starts from.
void wind_measurement_start();

// Spreads the pilot's distance correction over the time since the last
// reference. A correction that is not a finite number (the measurement
// started in the same whole second as the reference, so the interval is zero)
// leaves wind_speed as it was; the reference moves on in every case. The
// caller clears alt_function and wind_measuring afterwards.
void wind_measurement_end();

}  // namespace zendavar
