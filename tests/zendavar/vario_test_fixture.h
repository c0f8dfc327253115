// The variometer as just loaded and installed, in front of a fake host whose
// clock and variables each test sets: the fixture of the computer's tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "contract/host_tokens.h"
#include "contract/units.h"
#include "tests/support/fake_host.h"
#include "zendavar/vario_core_api.h"
#include "zendavar/vario_cycle.h"
#include "zendavar/vario_state.h"

namespace zendavar_test {

namespace token = contract::token;

// Every module variable back to zero, as when the module is loaded.
inline void reset_to_load_state() {
    using namespace zendavar;
    for (SimVar* v : {&temperature_var, &airspeed_var, &unused_var_49, &vertical_speed_var, &unused_var_156,
                      &flap_var, &at_rest_var, &tick_var, &rate_factor_var}) {
        v->value.as_double = 0.0;
    }
    airspeed_kmh = prev_airspeed_kmh = elapsed_ms = 0.0;
    te_vario = netto_vario = polar_sink = stf_speed = needle_value = 0.0;
    cycle_stamp_ms = frozen = pause_counter = pause_check_ms = needle_hidden = 0;
    vario_window = {};
    netto_window = {};
    stf_window = {};
    power_switch = powered = startup_running = operating = power_on_time = 0;
    glider_index = bug_percent = mode_switch = stf_active = flap_mode = 0;
    auto_switch_speed = auto_check_now = auto_check_last = stf_arrow_index = 0;
    wing_loading = mc_setting = polar_a_scaled = polar_b = polar_c_scaled = 0.0;
    glide_distance = wind_speed = wind_start_distance = rate_factor = glide_sink = 0.0;
    safety_altitude = required_altitude = final_glide_active = wind_measuring = 0;
    fg_arm_since = fg_disarm_since = wind_ref_time = wind_start_time = 0;
    te_compensation = vario_damping = stf_damping = range_index = menu_item = 0;
    alt_function = step_button = fast_step = step_press_time = 0;
    knob_angle_value = 0.0;
    climb_window = {};
    last_climb_average = 0.0;
    climb_sample_ms = trend_rising = trend_falling = trend_value = 0;
    mode_icon_state = range_icon_state = spare_icon_states[0] = spare_icon_states[1] = 0;
}

class VarioTest : public ::testing::Test {
protected:
    static constexpr std::int64_t load_wall_ms = 1'700'000'000'000;  // a whole calendar second

    // Installed: every setting at its default, the instrument off, wing
    // loading still 0.0 (no start-up has run).
    VarioTest() : host(load_wall_ms) {
        reset_to_load_state();
        zendavar::set_defaults();
    }

    // Back to a freshly loaded and installed module at the load time, for the
    // next row of a table.
    void reload() {
        reset_to_load_state();
        zendavar::set_defaults();
        host.set_wall_ms(load_wall_ms);
        tick = 0.0;
    }

    // The airspeed as the host gives it, in knots.
    void set_airspeed_kmh(double kmh) { host.set(token::airspeed_kt, kmh / contract::kmh_per_knot); }

    // One panel frame `ms` after the last, with the simulation running (the
    // tick counter moves) unless told otherwise. Returns the needle's value.
    double frame_after(std::int64_t ms, bool simulation_running = true) {
        host.advance_ms(ms);
        if (simulation_running) {
            host.set(token::tick_counter, tick += 1.0);
        }
        return zendavar::vario_needle_update();
    }

    // `count` frames of 110 ms each: one vario cycle per frame.
    double cycles(int count) {
        double shown = 0.0;
        for (int i = 0; i < count; ++i) {
            shown = frame_after(110);
        }
        return shown;
    }

    test_support::FakeHost host;
    double tick = 0.0;
};

}  // namespace zendavar_test
