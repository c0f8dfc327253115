// What each of the pilot's controls does to the instrument's state. The
// computations behind the controls (polar reset, mode selection, wind
// measurement) live with the computer; the steps live in setting_steps.cpp.
#include "zendavar/controls.h"

#include "contract/gauge_clock.h"
#include "zendavar/final_glide.h"
#include "zendavar/polars.h"
#include "zendavar/setting_steps.h"
#include "zendavar/vario_state.h"

namespace zendavar {
namespace {

// The knob's index mark: 36 degrees per item, the distance item at twelve o'clock.
constexpr double knob_deg_per_item = 36.0;
constexpr double knob_item_zero_deg = -270.0;

// seconds_clock counts whole seconds, so the rocker's "more than 0.2 s" is
// the first check after the calendar second of the press has ended.
constexpr double rocker_release_after_s = 0.2;

// Leaving the wind item during a wind measurement (alt_function still set there)
// ends the measurement with whatever distance the pilot has set.
void end_wind_measurement_on_leaving(std::int32_t item_reached_from_wind_item) {
    if (state.menu_item == item_reached_from_wind_item && state.alt_function != 0) {
        wind_measurement_end();
        state.wind_measuring = 0;
    }
}

void press_step(std::int32_t direction, std::int32_t fast) {
    state.step_button = direction;
    state.fast_step = fast;
    state.step_press_time = contract::seconds_clock();
    apply_step();
    if (state.menu_item == menu::distance) {
        // final glide arms no earlier than its full time after the last distance press
        state.fg_arm_since = contract::seconds_clock();
    }
}

}  // namespace

std::uint32_t power_on_click(PixelPoint*, std::uint32_t event_flags) {
    state.power_switch = power_on;
    state.power_on_time = contract::seconds_clock();
    state.pause_check_ms = contract::ms_clock();
    state.startup_running = 1;
    state.powered = 1;
    return event_flags;
}

std::uint32_t power_off_click(PixelPoint*, std::uint32_t event_flags) {
    state.power_switch = power_off;
    state.startup_running = 0;
    state.powered = 0;
    state.operating = 0;
    state.alt_function = 0;
    return event_flags;
}

std::uint32_t mode_vario_click(PixelPoint*, std::uint32_t event_flags) {
    select_mode_vario();
    return event_flags;
}

std::uint32_t mode_auto_click(PixelPoint*, std::uint32_t event_flags) {
    select_mode_automatic();
    return event_flags;
}

std::uint32_t mode_stf_click(PixelPoint*, std::uint32_t event_flags) {
    select_mode_stf();
    return event_flags;
}

std::uint32_t knob_next_click(PixelPoint*, std::uint32_t event_flags) {
    if (state.menu_item < menu::last) {
        state.menu_item = state.menu_item + 1;
    }
    end_wind_measurement_on_leaving(menu::temperature);
    state.alt_function = 0;
    return event_flags;
}

std::uint32_t knob_previous_click(PixelPoint*, std::uint32_t event_flags) {
    if (state.menu_item > menu::first) {
        state.menu_item = state.menu_item - 1;
    }
    end_wind_measurement_on_leaving(menu::distance);
    state.alt_function = 0;
    return event_flags;
}

std::uint32_t minus_click(PixelPoint*, std::uint32_t event_flags) {
    press_step(step_minus, 0);
    return event_flags;
}

std::uint32_t plus_click(PixelPoint*, std::uint32_t event_flags) {
    press_step(step_plus, 0);
    return event_flags;
}

std::uint32_t fast_minus_click(PixelPoint*, std::uint32_t event_flags) {
    press_step(step_minus, 1);
    return event_flags;
}

std::uint32_t fast_plus_click(PixelPoint*, std::uint32_t event_flags) {
    press_step(step_plus, 1);
    return event_flags;
}

std::uint32_t enter_click(PixelPoint*, std::uint32_t event_flags) {
    switch (state.menu_item) {
    case menu::distance:
        // A new distance entry starts from zero and ends any final glide in progress.
        if (state.alt_function == 0) {
            state.glide_distance = 0.0;
            state.fg_arm_since = contract::seconds_clock();
            state.alt_function = 1;
            state.final_glide_active = 0;
        }
        break;
    case menu::wind:
        if (state.alt_function == 0) {
            wind_measurement_start();
        } else {
            wind_measurement_end();
            state.alt_function = 0;
            state.wind_measuring = 0;
        }
        break;
    case menu::auto_switch:
        state.flap_mode = state.flap_mode != 0 ? 0 : 1;
        break;
    default:
        state.alt_function = state.alt_function != 0 ? 0 : 1;
        break;
    }
    return event_flags;
}

void step_button_release() {
    const std::int32_t since_press_s = contract::clock_interval(contract::seconds_clock(), state.step_press_time);
    if (static_cast<double>(since_press_s) > rocker_release_after_s) {
        state.step_button = step_released;
    }
}

double power_switch_image(SimVar*) { return static_cast<double>(state.power_switch - 1); }

double mode_switch_image(SimVar*) { return static_cast<double>(state.mode_switch - 1); }

double step_button_image(SimVar*) { return static_cast<double>(state.step_button - 1); }

double knob_angle(SimVar*) {
    state.knob_angle_value = static_cast<double>(state.menu_item) * knob_deg_per_item + knob_item_zero_deg;
    return state.knob_angle_value;
}

}  // namespace zendavar
