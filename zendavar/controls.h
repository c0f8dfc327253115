// The pilot's controls: power switch, mode switch, menu knob, minus/plus
// rocker, fast buttons and enter button, as mouse callbacks, and the values
// from which the switch, rocker and knob images are drawn.
#pragma once

#include <cstdint>

#include "contract/gauge_records.h"
#include "zendavar/instrument.h"

namespace zendavar {

// Mouse callbacks: each ignores the click point and returns the event flags
// unchanged. All of them act whatever the power state.
std::uint32_t GAUGE_CALL power_on_click(PixelPoint* point, std::uint32_t event_flags);
std::uint32_t GAUGE_CALL power_off_click(PixelPoint* point, std::uint32_t event_flags);
std::uint32_t GAUGE_CALL mode_vario_click(PixelPoint* point, std::uint32_t event_flags);
std::uint32_t GAUGE_CALL mode_auto_click(PixelPoint* point, std::uint32_t event_flags);
std::uint32_t GAUGE_CALL mode_stf_click(PixelPoint* point, std::uint32_t event_flags);
std::uint32_t GAUGE_CALL knob_next_click(PixelPoint* point, std::uint32_t event_flags);
std::uint32_t GAUGE_CALL knob_previous_click(PixelPoint* point, std::uint32_t event_flags);
std::uint32_t GAUGE_CALL minus_click(PixelPoint* point, std::uint32_t event_flags);
std::uint32_t GAUGE_CALL plus_click(PixelPoint* point, std::uint32_t event_flags);
std::uint32_t GAUGE_CALL fast_minus_click(PixelPoint* point, std::uint32_t event_flags);
std::uint32_t GAUGE_CALL fast_plus_click(PixelPoint* point, std::uint32_t event_flags);
std::uint32_t GAUGE_CALL enter_click(PixelPoint* point, std::uint32_t event_flags);

// Returns the rocker to neutral once the calendar second of the last press has
// passed. The first text line calls it at the end of its update.
void step_button_release();

// Value callbacks of the control images; they ignore their argument.
double GAUGE_CALL power_switch_image(SimVar* unused);  // 0 off, 1 on
double GAUGE_CALL mode_switch_image(SimVar* unused);   // 0 vario, 1 automatic, 2 speed to fly
double GAUGE_CALL step_button_image(SimVar* unused);   // 0 minus, 1 neutral, 2 plus
double GAUGE_CALL knob_angle(SimVar* unused);          // degrees clockwise from the knob bitmap's three o'clock mark

}  // namespace zendavar
