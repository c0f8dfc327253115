// Final glide: arming and disarming, the countdown step, and the wind
// measurement.
#include "zendavar/final_glide.h"

#include <cmath>
#include <cstdint>

#include "contract/gauge_clock.h"
#include "contract/numeric.h"
#include "contract/sim_vars.h"
#include "contract/units.h"
#include "zendavar/polars.h"
#include "zendavar/vario_state.h"

namespace zendavar {

namespace {

constexpr std::int32_t sustained_speed_s = 15;  // more than 15 whole seconds arms or disarms
using contract::ms_per_second;
using contract::seconds_per_hour;

}  // namespace

void final_glide_arming_check() {
    if (final_glide_active == 0 && airspeed_kmh > final_glide_arm_above_kmh) {
        const std::int32_t now_s = contract::seconds_clock();
        if (contract::clock_interval(now_s, fg_arm_since) > sustained_speed_s) {
            final_glide_active = 1;
            wind_ref_time = contract::seconds_clock();
            alt_function = 0;  // ends a distance entry or any other second function
        }
    } else {
        fg_arm_since = contract::seconds_clock();
    }

    if (final_glide_active != 0 && airspeed_kmh < final_glide_disarm_below_kmh) {
        const std::int32_t now_s = contract::seconds_clock();
        if (contract::clock_interval(now_s, fg_disarm_since) > sustained_speed_s) {
            final_glide_active = 0;
        }
    } else {
        fg_disarm_since = contract::seconds_clock();
    }
}

void final_glide_step() {
    rate_factor = contract::read_sim_var(rate_factor_var);

    // Only in speed-to-fly indication is the glider taken to be heading for
    // the goal; while circling only the wind carries it.
    const double speed_to_goal_kmh = stf_active != 0 ? airspeed_kmh + wind_speed : wind_speed;
    glide_distance = glide_distance - (speed_to_goal_kmh / seconds_per_hour) * (elapsed_ms / ms_per_second) * rate_factor;

    glide_sink = polar_vertical_speed_mps(stf_speed);

    const double ground_speed_kmh = stf_speed + wind_speed;
    if (ground_speed_kmh != 0.0) {
        const double glide_loss_m = std::fabs(glide_distance / ground_speed_kmh * seconds_per_hour * glide_sink);
        required_altitude = contract::truncate_to_int32(glide_loss_m + static_cast<double>(safety_altitude));
    }
}

void wind_measurement_start() {
    wind_start_distance = glide_distance;
    wind_start_time = contract::seconds_clock();
    alt_function = 1;
    wind_measuring = 1;
}

void wind_measurement_end() {
    // Positive when the pilot shortened the distance: the glider got further
    // than the countdown assumed, so the wind was more of a tailwind.
    const double change_km = wind_start_distance - glide_distance;
    const double interval_s = static_cast<double>(contract::clock_interval(wind_start_time, wind_ref_time));
    const double corrected_kmh = wind_speed + change_km * seconds_per_hour / interval_s;
    if (std::isfinite(corrected_kmh)) {
        wind_speed = corrected_kmh;
    }
    wind_ref_time = wind_start_time;
}

}  // namespace zendavar
