// The electronic variometer's module state: every computed value, flag and
// pilot setting, in one record that lies in module storage and reads zero
// when the module is loaded (apart from the host variables' tokens). The
// cycle, the controls and the display share it without locks; the host calls
// them one at a time. A test starts afresh by assigning a new VarioState.
// Units: vertical speeds in 1/256 m/s (256 = 1 m/s), airspeeds in km/h,
// ms_clock readings in ms, seconds_clock readings in whole seconds.
#pragma once

#include <cstdint>

#include "contract/gauge_records.h"
#include "contract/host_tokens.h"
#include "contract/moving_average.h"

namespace zendavar {

inline constexpr int max_window_length = 100;     // damping 15: 15 x 5 + 25
inline constexpr int climb_window_length = 320;

using VarioWindow = contract::IntegerMovingAverage<max_window_length>;
using ClimbWindow = contract::FloatingMovingAverage<float, climb_window_length>;

struct VarioState {
    // Host variables, in binding order.
    SimVar temperature_var{contract::token::outside_temperature_256, 0, {0.0}};
    SimVar airspeed_var{contract::token::airspeed_kt, 0, {0.0}};
    SimVar unused_var_49{contract::token::unread_0x49, 0, {0.0}};
    SimVar vertical_speed_var{contract::token::vertical_speed_256, 0, {0.0}};
    SimVar unused_var_156{contract::token::unread_0x156, 0, {0.0}};
    SimVar flap_var{contract::token::flap_position, 0, {0.0}};
    SimVar at_rest_var{contract::token::at_rest, 0, {0.0}};
    SimVar tick_var{contract::token::tick_counter, 0, {0.0}};
    SimVar rate_factor_var{contract::token::rate_factor, 0, {0.0}};

    // Vario cycle.
    double airspeed_kmh = 0.0;
    double prev_airspeed_kmh = 0.0;
    double elapsed_ms = 0.0;
    std::int32_t cycle_stamp_ms = 0;
    double te_vario = 0.0;             // 1/256 m/s, raw within a cycle, averaged after it
    double netto_vario = 0.0;          // 1/256 m/s, positive in rising air
    double polar_sink = 0.0;           // 1/256 m/s, negative when sinking
    double stf_speed = 0.0;            // km/h, averaged, a whole number
    double needle_value = 0.0;         // after range scaling, not limited
    std::int32_t frozen = 0;
    std::int32_t pause_counter = 0;
    std::int32_t pause_check_ms = 0;
    std::int32_t needle_hidden = 0;    // the vario needle's hidden bit as the cycle last left it
    VarioWindow vario_window{};
    VarioWindow netto_window{};
    VarioWindow stf_window{};
    std::int32_t unscaled_samples_held = 0;  // the netto and speed-to-fly windows hold samples of an unscaled polar

    // Power and operation.
    std::int32_t power_switch = 0;     // power_off or power_on (instrument.h)
    std::int32_t powered = 0;
    std::int32_t startup_running = 0;
    std::int32_t operating = 0;
    std::int32_t power_on_time = 0;    // seconds_clock

    // Polars, netto and speed to fly.
    std::int32_t glider_index = 0;
    double wing_loading = 0.0;         // kg/m^2
    double mc_setting = 0.0;           // m/s
    std::int32_t bug_percent = 0;
    std::int32_t mode_switch = 0;      // mode_vario, mode_automatic or mode_stf (instrument.h)
    std::int32_t stf_active = 0;
    std::int32_t flap_mode = 0;
    std::int32_t auto_switch_speed = 0;     // km/h
    std::int32_t auto_check_now = 0;        // seconds_clock
    std::int32_t auto_check_last = 0;       // seconds_clock
    std::int32_t stf_arrow_index = 0;
    double polar_a_scaled = 0.0;       // a / k, m/s per (km/h)^2
    double polar_b = 0.0;              // m/s per km/h
    double polar_c_scaled = 0.0;       // c x k, m/s

    // Final glide and wind.
    double glide_distance = 0.0;       // km to the goal
    double wind_speed = 0.0;           // km/h along the track, positive for a tailwind
    std::int32_t safety_altitude = 0;       // m
    std::int32_t required_altitude = 0;     // m
    std::int32_t final_glide_active = 0;
    std::int32_t wind_measuring = 0;
    std::int32_t fg_arm_since = 0;          // seconds_clock
    std::int32_t fg_disarm_since = 0;       // seconds_clock
    std::int32_t wind_ref_time = 0;         // seconds_clock
    std::int32_t wind_start_time = 0;       // seconds_clock
    double wind_start_distance = 0.0;       // km
    double rate_factor = 0.0;
    double glide_sink = 0.0;                // m/s, negative when sinking

    // Controls and settings.
    std::int32_t te_compensation = 0;       // per mille
    std::int32_t vario_damping = 0;         // 0..15
    std::int32_t stf_damping = 0;           // 0..15
    std::int32_t range_index = 0;           // range_2_5_mps, range_5_mps or range_10_mps (instrument.h)
    std::int32_t menu_item = 0;             // menu::first..menu::last (instrument.h)
    std::int32_t alt_function = 0;
    std::int32_t step_button = 0;           // step_minus, step_released or step_plus (instrument.h)
    std::int32_t fast_step = 0;
    std::int32_t step_press_time = 0;       // seconds_clock
    double knob_angle_value = 0.0;          // degrees, the menu knob's kept angle

    // Display.
    ClimbWindow climb_window{};             // m/s samples
    double last_climb_average = 0.0;        // m/s
    std::int32_t climb_sample_ms = 0;       // ms_clock
    std::int32_t trend_rising = 0;
    std::int32_t trend_falling = 0;
    std::int32_t trend_value = 0;           // image_blank, trend_up, trend_none or trend_down (instrument.h)
    std::int32_t mode_icon_state = 0;
    std::int32_t range_icon_state = 0;
    std::int32_t spare_icon_states[2]{};
};

extern VarioState state;

}  // namespace zendavar
