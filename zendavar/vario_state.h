// The electronic variometer's module state: every computed value, flag and
// pilot setting, one variable each, zero when the module is loaded. The cycle,
// the controls and the display share these without locks; the host calls them
// one at a time. Units: vertical speeds in 1/256 m/s (256 = 1 m/s), airspeeds
// in km/h, ms_clock readings in ms, seconds_clock readings in whole seconds.
#pragma once

#include <cstdint>

#include "contract/gauge_records.h"
#include "contract/moving_average.h"

namespace zendavar {

inline constexpr int max_window_length = 100;     // damping 15: 15 x 5 + 25
inline constexpr int climb_window_length = 320;

using VarioWindow = contract::IntegerMovingAverage<max_window_length>;
using ClimbWindow = contract::FloatingMovingAverage<float, climb_window_length>;

// Host variables, in binding order.
extern SimVar temperature_var;     // 0x15E, degrees / 256
extern SimVar airspeed_var;        // 0x3D, knots
extern SimVar unused_var_49;       // 0x49, bound and never read
extern SimVar vertical_speed_var;  // 0x41, 1/256 m/s
extern SimVar unused_var_156;      // 0x156, bound and never read
extern SimVar flap_var;            // 0x148, flap position
extern SimVar at_rest_var;         // 0x3C, zero at rest
extern SimVar tick_var;            // 5, advances while the simulation runs
extern SimVar rate_factor_var;     // 0x150, simulation rate, 1 at normal rate

// Vario cycle.
extern double airspeed_kmh;
extern double prev_airspeed_kmh;
extern double elapsed_ms;
extern std::int32_t cycle_stamp_ms;
extern double te_vario;            // 1/256 m/s, raw within a cycle, averaged after it
extern double netto_vario;         // 1/256 m/s, positive in rising air
extern double polar_sink;          // 1/256 m/s, negative when sinking
extern double stf_speed;           // km/h, averaged, a whole number
extern double needle_value;        // after range scaling, not limited
extern std::int32_t frozen;
extern std::int32_t pause_counter;
extern std::int32_t pause_check_ms;
extern std::int32_t needle_hidden; // the vario needle's hidden bit as the cycle last left it
extern VarioWindow vario_window;
extern VarioWindow netto_window;
extern VarioWindow stf_window;

// Power and operation.
extern std::int32_t power_switch;  // 1 off, 2 on
extern std::int32_t powered;
extern std::int32_t startup_running;
extern std::int32_t operating;
extern std::int32_t power_on_time; // seconds_clock

// Polars, netto and speed to fly.
extern std::int32_t glider_index;
extern double wing_loading;        // kg/m^2
extern double mc_setting;          // m/s
extern std::int32_t bug_percent;
extern std::int32_t mode_switch;   // 1 vario, 2 automatic, 3 speed to fly
extern std::int32_t stf_active;
extern std::int32_t flap_mode;
extern std::int32_t auto_switch_speed;  // km/h
extern std::int32_t auto_check_now;     // seconds_clock
extern std::int32_t auto_check_last;    // seconds_clock
extern std::int32_t stf_arrow_index;
extern double polar_a_scaled;      // a / k, m/s per (km/h)^2
extern double polar_b;             // m/s per km/h
extern double polar_c_scaled;      // c x k, m/s

// Final glide and wind.
extern double glide_distance;      // km to the goal
extern double wind_speed;          // km/h along the track, positive for a tailwind
extern std::int32_t safety_altitude;    // m
extern std::int32_t required_altitude;  // m
extern std::int32_t final_glide_active;
extern std::int32_t wind_measuring;
extern std::int32_t fg_arm_since;       // seconds_clock
extern std::int32_t fg_disarm_since;    // seconds_clock
extern std::int32_t wind_ref_time;      // seconds_clock
extern std::int32_t wind_start_time;    // seconds_clock
extern double wind_start_distance;      // km
extern double rate_factor;
extern double glide_sink;               // m/s, negative when sinking

// Controls and settings.
extern std::int32_t te_compensation;    // per mille
extern std::int32_t vario_damping;      // 0..15
extern std::int32_t stf_damping;        // 0..15
extern std::int32_t range_index;        // 1 = 2.5, 2 = 5, 3 = 10 m/s full scale
extern std::int32_t menu_item;          // 1..10
extern std::int32_t alt_function;
extern std::int32_t step_button;        // 1 minus held, 2 released, 3 plus held
extern std::int32_t fast_step;
extern std::int32_t step_press_time;    // seconds_clock
extern double knob_angle_value;         // degrees, the menu knob's kept angle

// Display.
extern ClimbWindow climb_window;        // m/s samples
extern double last_climb_average;       // m/s
extern std::int32_t climb_sample_ms;    // ms_clock
extern std::int32_t trend_rising;
extern std::int32_t trend_falling;
extern std::int32_t trend_value;        // 0 blank, 1 up, 2 blank, 3 down
extern std::int32_t mode_icon_state;
extern std::int32_t range_icon_state;
extern std::int32_t spare_icon_states[2];

}  // namespace zendavar
