// Every setting of the variometer back to its default, at each install.
#include "zendavar/defaults.h"

#include "zendavar/instrument.h"
#include "zendavar/vario_state.h"

namespace zendavar {

void set_defaults() {
    startup_running = 0;
    powered = 0;
    operating = 0;
    alt_function = 0;
    stf_active = 0;
    final_glide_active = 0;
    trend_rising = 0;
    trend_falling = 0;
    flap_mode = 0;

    power_switch = power_off;
    mode_switch = mode_automatic;
    step_button = step_released;

    // Each indicator sets its kept image at its first update.
    mode_icon_state = 1;
    trend_value = 1;
    range_icon_state = 1;
    spare_icon_states[0] = 1;
    spare_icon_states[1] = 1;

    range_index = default_range_index;
    vario_damping = default_damping;
    stf_damping = default_damping;
    bug_percent = 0;
    te_compensation = default_te_compensation;
    safety_altitude = default_safety_altitude_m;
    required_altitude = 0;
    glider_index = default_glider_index;
    auto_switch_speed = default_auto_switch_speed_kmh;
    knob_angle_value = 0.0;
    menu_item = default_menu_item;
    glide_distance = 0.0;

    wind_start_distance = 0.0;
    mc_setting = 0.0;
    wind_speed = 0.0;
}

}  // namespace zendavar
