// Storage of the electronic variometer's module state; see vario_state.h.
#include "zendavar/vario_state.h"

#include "contract/host_tokens.h"

namespace zendavar {

SimVar temperature_var{contract::token::outside_temperature_256, 0, {0.0}};
SimVar airspeed_var{contract::token::airspeed_kt, 0, {0.0}};
SimVar unused_var_49{contract::token::unread_0x49, 0, {0.0}};
SimVar vertical_speed_var{contract::token::vertical_speed_256, 0, {0.0}};
SimVar unused_var_156{contract::token::unread_0x156, 0, {0.0}};
SimVar flap_var{contract::token::flap_position, 0, {0.0}};
SimVar at_rest_var{contract::token::at_rest, 0, {0.0}};
SimVar tick_var{contract::token::tick_counter, 0, {0.0}};
SimVar rate_factor_var{contract::token::rate_factor, 0, {0.0}};

double airspeed_kmh;
double prev_airspeed_kmh;
double elapsed_ms;
std::int32_t cycle_stamp_ms;
double te_vario;
double netto_vario;
double polar_sink;
double stf_speed;
double needle_value;
std::int32_t frozen;
std::int32_t pause_counter;
std::int32_t pause_check_ms;
std::int32_t needle_hidden;
VarioWindow vario_window;
VarioWindow netto_window;
VarioWindow stf_window;

std::int32_t power_switch;
std::int32_t powered;
std::int32_t startup_running;
std::int32_t operating;
std::int32_t power_on_time;

std::int32_t glider_index;
double wing_loading;
double mc_setting;
std::int32_t bug_percent;
std::int32_t mode_switch;
std::int32_t stf_active;
std::int32_t flap_mode;
std::int32_t auto_switch_speed;
std::int32_t auto_check_now;
std::int32_t auto_check_last;
std::int32_t stf_arrow_index;
double polar_a_scaled;
double polar_b;
double polar_c_scaled;

double glide_distance;
double wind_speed;
std::int32_t safety_altitude;
std::int32_t required_altitude;
std::int32_t final_glide_active;
std::int32_t wind_measuring;
std::int32_t fg_arm_since;
std::int32_t fg_disarm_since;
std::int32_t wind_ref_time;
std::int32_t wind_start_time;
double wind_start_distance;
double rate_factor;
double glide_sink;

std::int32_t te_compensation;
std::int32_t vario_damping;
std::int32_t stf_damping;
std::int32_t range_index;
std::int32_t menu_item;
std::int32_t alt_function;
std::int32_t step_button;
std::int32_t fast_step;
std::int32_t step_press_time;
double knob_angle_value;

ClimbWindow climb_window;
double last_climb_average;
std::int32_t climb_sample_ms;
std::int32_t trend_rising;
std::int32_t trend_falling;
std::int32_t trend_value;
std::int32_t mode_icon_state;
std::int32_t range_icon_state;
std::int32_t spare_icon_states[2];

}  // namespace zendavar
