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
    if (state.final_glide_active == 0 && state.airspeed_kmh > final_glide_arm_above_kmh) {
        const std::int32_t now_s = contract::seconds_clock();
        if (contract::clock_interval(now_s, state.fg_arm_since) > sustained_speed_s) {
            state.final_glide_active = 1;
            state.wind_ref_time = contract::seconds_clock();
            state.alt_function = 0;  // ends a distance entry or any other second function
        }
    } else {
        state.fg_arm_since = contract::seconds_clock();
    }

    if (state.final_glide_active != 0 && state.airspeed_kmh < final_glide_disarm_below_kmh) {
        const std::int32_t now_s = contract::seconds_clock();
        if (contract::clock_interval(now_s, state.fg_disarm_since) > sustained_speed_s) {
            state.final_glide_active = 0;
        }
    } else {
        state.fg_disarm_since = contract::seconds_clock();
    }
}

void final_glide_step() {
    state.rate_factor = contract::read_sim_var(state.rate_factor_var);

    // Only in speed-to-fly indication is the glider taken to be heading for
    // the goal; while circling only the wind carries it.
    const double speed_to_goal_kmh = state.stf_active != 0 ? state.airspeed_kmh + state.wind_speed : state.wind_speed;
    state.glide_distance = state.glide_distance - (speed_to_goal_kmh / seconds_per_hour) *
                                                      (state.elapsed_ms / ms_per_second) * state.rate_factor;

    state.glide_sink = polar_vertical_speed_mps(state.stf_speed);

    const double ground_speed_kmh = state.stf_speed + state.wind_speed;
    if (ground_speed_kmh != 0.0) {
        const double glide_loss_m =
            std::fabs(state.glide_distance / ground_speed_kmh * seconds_per_hour * state.glide_sink);
        state.required_altitude =
            contract::truncate_to_int32(glide_loss_m + static_cast<double>(state.safety_altitude));
    }
}

void wind_measurement_start() {
    state.wind_start_distance = state.glide_distance;
    state.wind_start_time = contract::seconds_clock();
    state.alt_function = 1;
    state.wind_measuring = 1;
}

void wind_measurement_end() {
    // Positive when the pilot shortened the distance: the glider got further
    // than the countdown assumed, so the wind was more of a tailwind.
    const double change_km = state.wind_start_distance - state.glide_distance;
    const double interval_s = static_cast<double>(contract::clock_interval(state.wind_start_time, state.wind_ref_time));
    const double corrected_kmh = state.wind_speed + change_km * seconds_per_hour / interval_s;
    if (std::isfinite(corrected_kmh)) {
        state.wind_speed = corrected_kmh;
    }
    state.wind_ref_time = state.wind_start_time;
}

}  // namespace zendavar
