// The vario needle's cycle: total-energy climb, netto, speed to fly and their
// averages, range scaling, and the needle's value and visibility.
#include "zendavar/vario_cycle.h"

#include <cmath>

#include "contract/gauge_clock.h"
#include "contract/numeric.h"
#include "contract/sim_vars.h"
#include "contract/units.h"
#include "zendavar/final_glide.h"
#include "zendavar/instrument.h"
#include "zendavar/polars.h"
#include "zendavar/vario_state.h"

namespace zendavar {

namespace {

// Standing on the ground with the at-rest indicator at zero and neither
// vertical speed nor airspeed switches the instrument off, as if the pilot had
// left the aircraft. The comparisons are exact: any motion keeps it on. An
// indicator that is not a number truncates to int32_indefinite, not to zero,
// and keeps it on too.
void at_rest_switch_off(double vertical_speed, std::int32_t at_rest) {
    if (at_rest == 0 && vertical_speed == 0.0 && state.airspeed_kmh == 0.0) {
        state.power_switch = power_off;
        state.final_glide_active = 0;
        state.startup_running = 0;
        state.powered = 0;
        state.operating = 0;
        state.alt_function = 0;
    }
}

bool polar_is_scaled() { return std::isfinite(state.polar_a_scaled) && std::isfinite(state.polar_c_scaled); }

// Until the first start-up reset sets a wing loading, the polar is not
// scaled and every netto and speed-to-fly sample taken from it is not a
// number. Left alone, such samples would stay in their windows for window
// length - 1 cycles after the reset, which at a few frames a second reaches
// into operation (the needle at the stop, the strongest "slow down" arrow).
// The first cycle with a scaled polar puts its own samples in their place;
// the windows' arithmetic is otherwise untouched.
void replace_unscaled_samples(bool polar_scaled, double netto_sample, double stf_sample) {
    if (!polar_scaled) {
        state.unscaled_samples_held = 1;
        return;
    }
    if (state.unscaled_samples_held != 0) {
        state.netto_window.window.replace_non_finite(netto_sample);
        state.stf_window.window.replace_non_finite(stf_sample);
        state.unscaled_samples_held = 0;
    }
}

double range_scaled(double value) {
    switch (state.range_index) {
        case range_2_5_mps: return value * 2.0;
        case range_10_mps: return value * 0.5;
        default: return value;  // range_5_mps
    }
}

}  // namespace

void pause_check() {
    const std::int32_t now_ms = contract::ms_clock();
    if (contract::clock_interval(now_ms, state.pause_check_ms) > pause_check_interval_ms) {
        const std::int32_t tick = contract::truncate_to_int32(contract::read_sim_var(state.tick_var));
        state.frozen = tick == state.pause_counter ? 1 : 0;
        state.pause_counter = tick;
        state.pause_check_ms = now_ms;
    }
}

void vario_cycle(std::int32_t now_ms) {
    const double vertical_speed = contract::read_sim_var(state.vertical_speed_var);
    state.airspeed_kmh = contract::read_sim_var(state.airspeed_var) * contract::kmh_per_knot;
    const std::int32_t at_rest = contract::truncate_to_int32(contract::read_sim_var(state.at_rest_var));
    at_rest_switch_off(vertical_speed, at_rest);

    automatic_mode_decision();

    // Total energy: the change of kinetic energy per unit time, as the climb
    // it is worth, added to the vertical speed.
    const double airspeed_squared_change =
        state.airspeed_kmh * state.airspeed_kmh - state.prev_airspeed_kmh * state.prev_airspeed_kmh;
    state.te_vario =
        vertical_speed + static_cast<double>(state.te_compensation) * (airspeed_squared_change / state.elapsed_ms);

    scale_polar();
    state.polar_sink = polar_vertical_speed_mps(state.airspeed_kmh) * contract::vertical_speed_units_per_mps;
    const double netto_sample = state.te_vario - state.polar_sink;

    // Samples that are not numbers (polar terms before the first wing loading
    // is set, or such host values) give the window sum int32_indefinite; see
    // moving_average.h.
    state.te_vario = state.vario_window.add(state.te_vario, window_length_for(state.vario_damping));
    const double stf_sample = speed_to_fly_kmh();
    replace_unscaled_samples(polar_is_scaled(), netto_sample, stf_sample);
    state.netto_vario = state.netto_window.add(netto_sample, window_length_for(state.stf_damping));
    state.stf_speed = state.stf_window.add(stf_sample, window_length_for(state.stf_damping));

    state.needle_value = range_scaled(state.stf_active != 0 ? state.netto_vario : state.te_vario);

    if (state.final_glide_active != 0 && state.glide_distance > 0.0 && state.wind_measuring == 0) {
        final_glide_step();
    }

    state.prev_airspeed_kmh = state.airspeed_kmh;
    state.cycle_stamp_ms = now_ms;
}

double vario_needle_update() {
    const std::int32_t now_ms = contract::ms_clock();
    state.elapsed_ms = static_cast<double>(contract::clock_interval(now_ms, state.cycle_stamp_ms));

    pause_check();
    if (state.frozen != 0) {
        // The needle stays where it was, unlimited, and the cycle timer
        // restarts so that the first cycle after the pause spans one frame.
        state.cycle_stamp_ms = now_ms;
        return state.needle_value;
    }

    if (state.elapsed_ms > static_cast<double>(cycle_interval_ms)) {
        vario_cycle(now_ms);
    }

    if (state.powered != 0 || state.startup_running != 0) {
        state.needle_hidden = 0;
        if (state.startup_running != 0) {
            return startup_needle_value;
        }
    } else {
        state.needle_hidden = 1;
    }

    if (state.needle_value > needle_limit) {
        return needle_limit;
    }
    if (state.needle_value < -needle_limit) {
        return -needle_limit;
    }
    return state.needle_value;
}

}  // namespace zendavar
