// The vario needle's cycle: total-energy climb, netto, speed to fly and their
// averages, range scaling, and the needle's value and visibility.
#include "zendavar/vario_cycle.h"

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
    if (at_rest == 0 && vertical_speed == 0.0 && airspeed_kmh == 0.0) {
        power_switch = power_off;
        final_glide_active = 0;
        startup_running = 0;
        powered = 0;
        operating = 0;
        alt_function = 0;
    }
}

double range_scaled(double value) {
    switch (range_index) {
        case range_2_5_mps: return value * 2.0;
        case range_10_mps: return value * 0.5;
        default: return value;  // range_5_mps
    }
}

}  // namespace

void pause_check() {
    const std::int32_t now_ms = contract::ms_clock();
    if (contract::clock_interval(now_ms, pause_check_ms) > pause_check_interval_ms) {
        const std::int32_t tick = contract::truncate_to_int32(contract::read_sim_var(tick_var));
        frozen = tick == pause_counter ? 1 : 0;
        pause_counter = tick;
        pause_check_ms = now_ms;
    }
}

void vario_cycle(std::int32_t now_ms) {
    const double vertical_speed = contract::read_sim_var(vertical_speed_var);
    airspeed_kmh = contract::read_sim_var(airspeed_var) * contract::kmh_per_knot;
    const std::int32_t at_rest = contract::truncate_to_int32(contract::read_sim_var(at_rest_var));
    at_rest_switch_off(vertical_speed, at_rest);

    automatic_mode_decision();

    // Total energy: the change of kinetic energy per unit time, as the climb
    // it is worth, added to the vertical speed.
    te_vario = vertical_speed + static_cast<double>(te_compensation) *
                                    ((airspeed_kmh * airspeed_kmh - prev_airspeed_kmh * prev_airspeed_kmh) / elapsed_ms);

    scale_polar();
    polar_sink = polar_vertical_speed_mps(airspeed_kmh) * contract::vertical_speed_units_per_mps;
    netto_vario = te_vario - polar_sink;

    // Samples that are not numbers (polar terms before the first wing loading
    // is set, or such host values) give the window sum int32_indefinite; see
    // moving_average.h.
    te_vario = vario_window.add(te_vario, window_length_for(vario_damping));
    netto_vario = netto_window.add(netto_vario, window_length_for(stf_damping));
    stf_speed = stf_window.add(speed_to_fly_kmh(), window_length_for(stf_damping));

    needle_value = range_scaled(stf_active != 0 ? netto_vario : te_vario);

    if (final_glide_active != 0 && glide_distance > 0.0 && wind_measuring == 0) {
        final_glide_step();
    }

    prev_airspeed_kmh = airspeed_kmh;
    cycle_stamp_ms = now_ms;
}

double vario_needle_update() {
    const std::int32_t now_ms = contract::ms_clock();
    elapsed_ms = static_cast<double>(contract::clock_interval(now_ms, cycle_stamp_ms));

    pause_check();
    if (frozen != 0) {
        // The needle stays where it was, unlimited, and the cycle timer
        // restarts so that the first cycle after the pause spans one frame.
        cycle_stamp_ms = now_ms;
        return needle_value;
    }

    if (elapsed_ms > static_cast<double>(cycle_interval_ms)) {
        vario_cycle(now_ms);
    }

    if (powered != 0 || startup_running != 0) {
        needle_hidden = 0;
        if (startup_running != 0) {
            return startup_needle_value;
        }
    } else {
        needle_hidden = 1;
    }

    if (needle_value > needle_limit) {
        return needle_limit;
    }
    if (needle_value < -needle_limit) {
        return -needle_limit;
    }
    return needle_value;
}

}  // namespace zendavar
