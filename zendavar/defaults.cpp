// Every setting of the variometer back to its default, at each install.
#include "zendavar/defaults.h"

#include "zendavar/instrument.h"
#include "zendavar/vario_state.h"

namespace zendavar {

// Only assigns to the shared state, so repeating the call is harmless; a setting added to the
// record keeps its old value across installs unless it also gets a line here.
void set_defaults() {
    state.startup_running = 0;
    state.powered = 0;
    state.operating = 0;
    state.alt_function = 0;
    state.stf_active = 0;
    state.final_glide_active = 0;
    state.trend_rising = 0;
    state.trend_falling = 0;
    state.flap_mode = 0;

    // These three count from 1: the image callbacks subtract 1, so automatic, stored as 2, draws
    // image 1, and a zero here would ask for image -1.
    state.power_switch = power_off;
    state.mode_switch = mode_automatic;
    state.step_button = step_released;

    // Each indicator sets its kept image at its first update.
    state.mode_icon_state = 1;
    state.trend_value = 1;
    state.range_icon_state = 1;
    state.spare_icon_states[0] = 1;
    state.spare_icon_states[1] = 1;

    state.range_index = default_range_index;
    state.vario_damping = default_damping;
    state.stf_damping = default_damping;
    state.bug_percent = 0;
    state.te_compensation = default_te_compensation;
    state.safety_altitude = default_safety_altitude_m;
    state.required_altitude = 0;
    state.glider_index = default_glider_index;
    state.auto_switch_speed = default_auto_switch_speed_kmh;
    // Only a starting value, since knob_angle() recomputes it from menu_item before returning it.
    state.knob_angle_value = 0.0;
    state.menu_item = default_menu_item;
    state.glide_distance = 0.0;

    // Equal to glide_distance, so the distance change between them starts at zero.
    state.wind_start_distance = 0.0;
    state.mc_setting = 0.0;
    state.wind_speed = 0.0;
}

}  // namespace zendavar
