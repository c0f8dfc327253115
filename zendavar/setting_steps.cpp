// The pilot settings table: steps, limits and fast variants of every setting.
// Each limit is tested on the value before the step, so a value that starts
// off the step grid (a wing loading with a fraction, a measured wind) keeps
// its offset and can be stepped toward its range but never further out.
#include "zendavar/setting_steps.h"

#include "contract/numeric.h"
#include "zendavar/polars.h"
#include "zendavar/vario_state.h"

namespace zendavar {
namespace {

// A setting's steps: one step of `step` taken only while the value lies
// strictly inside `lowest`..`highest` on the side it moves toward.
template <typename Value>
struct StepRule {
    Value step;
    Value lowest;
    Value highest;
};

constexpr StepRule<std::int32_t> glider_rule{1, 0, polar_count - 1};
constexpr StepRule<std::int32_t> te_compensation_rule{1, 799, 1056};        // per mille; 799 reads "DUSE"
constexpr StepRule<std::int32_t> bug_rule{1, 0, 50};                        // percent
constexpr StepRule<double> wing_loading_rule{1.0, 30.0, 50.0};              // kg/m^2
constexpr StepRule<double> mc_rule{mc_step_mps, 0.0, 4.0};                  // m/s
constexpr StepRule<std::int32_t> safety_altitude_rule{1, 0, 9999};          // m
constexpr StepRule<std::int32_t> safety_altitude_fast_rule{10, 0, 9999};
constexpr StepRule<double> distance_entry_rule{1.0, 0.0, 999.0};            // km
constexpr StepRule<double> distance_entry_fast_rule{10.0, 0.0, 999.0};
constexpr StepRule<double> wind_rule{wind_step_kmh, -120.0, 120.0};         // km/h, tailwind positive
constexpr StepRule<std::int32_t> damping_rule{1, 0, 15};
constexpr StepRule<std::int32_t> range_rule{1, range_2_5_mps, range_10_mps};
constexpr StepRule<std::int32_t> auto_switch_rule{5, 70, 150};              // km/h

// Below this, a MacCready value left by the 0.1 steps' rounding is taken as zero.
constexpr double mc_zero_below = 0.1;
// The distance correction steps in whole kilometres above this distance, in tenths below.
constexpr double correction_tenths_up_to_km = 99.9;
constexpr double correction_coarse_km = 1.0;
constexpr double correction_fine_km = 0.1;
// The wind is kept on whole multiples of this after every step.
constexpr std::int32_t wind_grid_kmh = 5;

// Returns whether the step was taken.
template <typename Value>
bool take_step(Value& value, std::int32_t direction, const StepRule<Value>& rule) {
    if (direction == step_minus && value > rule.lowest) {
        value = value - rule.step;
        return true;
    }
    if (direction == step_plus && value < rule.highest) {
        value = value + rule.step;
        return true;
    }
    return false;
}

// The fast buttons' coarse steps stop exactly at the limit instead of passing it.
template <typename Value>
void take_step_held_to_limits(Value& value, std::int32_t direction, const StepRule<Value>& rule) {
    if (!take_step(value, direction, rule)) {
        return;
    }
    if (value < rule.lowest) {
        value = rule.lowest;
    } else if (value > rule.highest) {
        value = rule.highest;
    }
}

void step_glider(std::int32_t direction) {
    const std::int32_t before = state.glider_index;
    take_step(state.glider_index, direction, glider_rule);
    if (state.glider_index != before) {
        startup_polar_reset();  // the new glider flies at its own nominal wing loading
    }
}

// Every minus press ends on a whole tenth or on zero: rounding remainders of
// the 0.1 steps never leave a small positive MacCready value.
void step_mc(std::int32_t direction) {
    take_step(state.mc_setting, direction, mc_rule);
    if (direction == step_minus && state.mc_setting < mc_zero_below) {
        state.mc_setting = 0.0;
    }
}

void step_safety_altitude(std::int32_t direction) {
    if (state.fast_step != 0) {
        take_step_held_to_limits(state.safety_altitude, direction, safety_altitude_fast_rule);
    } else {
        take_step(state.safety_altitude, direction, safety_altitude_rule);
    }
}

void step_distance_entry(std::int32_t direction) {
    if (state.fast_step != 0) {
        take_step_held_to_limits(state.glide_distance, direction, distance_entry_fast_rule);
    } else {
        take_step(state.glide_distance, direction, distance_entry_rule);
    }
}

// After the 5 km/h step the wind is truncated to whole km/h and then, toward
// zero, to a multiple of 5: a measured 37.3 steps to 40 or 30. A wind beyond
// the int32 range (only an absurd measurement could give one) truncates to
// contract::int32_indefinite and lands on the grid point nearest to it.
void step_wind(std::int32_t direction) {
    if (!take_step(state.wind_speed, direction, wind_rule)) {
        return;  // a measured wind beyond the range keeps its value when stepped further out
    }
    const std::int32_t whole_kmh = contract::truncate_to_int32(state.wind_speed);
    state.wind_speed = static_cast<double>(whole_kmh / wind_grid_kmh * wind_grid_kmh);
}

// During a wind measurement the pilot sets the true remaining distance; there
// is no upper limit, and nothing is stepped once the goal is reached.
void step_distance_correction(std::int32_t direction) {
    if (!(state.glide_distance > 0.0)) {
        return;
    }
    const double step = state.glide_distance > correction_tenths_up_to_km ? correction_coarse_km : correction_fine_km;
    state.glide_distance = direction == step_minus ? state.glide_distance - step : state.glide_distance + step;
}

}  // namespace

void apply_step() {
    const std::int32_t direction = state.step_button;
    if (direction != step_minus && direction != step_plus) {
        return;
    }
    switch (state.menu_item) {
    case menu::glider:
        if (state.alt_function != 0) {
            take_step(state.te_compensation, direction, te_compensation_rule);
        } else {
            step_glider(direction);
        }
        break;
    case menu::bugs:
        take_step(state.bug_percent, direction, bug_rule);
        break;
    case menu::wing_loading:
        take_step(state.wing_loading, direction, wing_loading_rule);
        break;
    case menu::mac_cready:
        if (state.alt_function != 0) {
            step_safety_altitude(direction);
        } else {
            step_mc(direction);
        }
        break;
    case menu::distance:
        if (state.alt_function != 0) {
            step_distance_entry(direction);
        }
        break;
    case menu::wind:
        if (state.alt_function != 0) {
            step_distance_correction(direction);
        } else {
            step_wind(direction);
        }
        break;
    case menu::damping:
        take_step(state.stf_active != 0 ? state.stf_damping : state.vario_damping, direction, damping_rule);
        break;
    case menu::range:
        take_step(state.range_index, direction, range_rule);
        break;
    case menu::auto_switch:
        take_step(state.auto_switch_speed, direction, auto_switch_rule);
        break;
    default:  // the temperature item has nothing to set
        break;
    }
}

}  // namespace zendavar
