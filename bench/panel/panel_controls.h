// Where the pilot's finger goes: a point inside each control the flight uses,
// in the gauge's own background coordinates, and the pilot's clicks as data
// the bench executes at their panel times.
#pragma once

#include <cstdint>
#include <string_view>

#include "bench/panel/instruments.h"
#include "zendavar/instrument.h"

namespace bench::panel {

// One control on one gauge. `gauge` is the module's name on the panel.
struct ControlPoint {
    std::string_view gauge;
    std::string_view control;
    int x = 0;
    int y = 0;
};

namespace controls {
// The gauges the flight works, by their instruments' own headers.
inline constexpr std::string_view electronic_variometer = instrument_of(zendavar::chain_elements).module;
inline constexpr std::string_view com_radio = instrument_of(radiqon::chain_elements).module;
inline constexpr std::string_view altimeter = instrument_of(altrimo::chain_elements).module;

// Electronic variometer (its menu items and steps: zendavar/instrument.h): power switch's on side (x 83..111, y 445..486).
inline constexpr ControlPoint vario_power_on{electronic_variometer, "power on", 97, 465};
// The same side's whole box, for telling a press on it by a user's mouse.
inline constexpr int vario_power_on_left = 83, vario_power_on_right = 111, vario_power_on_top = 445, vario_power_on_bottom = 486;
// Its off side (x 112..140).
inline constexpr ControlPoint vario_power_off{electronic_variometer, "power off", 126, 465};
// Mode switch (x 189..224): vario indication y 435..455, automatic switching 456..475.
inline constexpr ControlPoint vario_mode_vario{electronic_variometer, "mode vario", 206, 445};
inline constexpr ControlPoint vario_mode_auto{electronic_variometer, "mode automatic", 206, 465};
// ... and speed to fly 476..496.
inline constexpr ControlPoint vario_mode_speed_to_fly{electronic_variometer, "mode speed to fly", 206, 486};
// Menu knob: left half turns back (x 83..107), right half forward (x 108..132), y 625..674.
inline constexpr ControlPoint vario_knob_previous{electronic_variometer, "menu knob back", 95, 650};
inline constexpr ControlPoint vario_knob_next{electronic_variometer, "menu knob forward", 120, 650};
// The rocker column x 182..217: fast minus 592..622, minus 623..653, plus 654..684, fast plus 685..715.
inline constexpr ControlPoint vario_fast_minus{electronic_variometer, "fast minus", 199, 607};
inline constexpr ControlPoint vario_minus{electronic_variometer, "minus", 199, 638};
inline constexpr ControlPoint vario_plus{electronic_variometer, "plus", 199, 669};
inline constexpr ControlPoint vario_fast_plus{electronic_variometer, "fast plus", 199, 700};
// Enter button (x 230..267, y 628..665).
inline constexpr ControlPoint vario_enter{electronic_variometer, "enter", 248, 646};

// Com radio tuning knob, y 153..202: outer left 54..83 MHz down, inner left
// 84..113 fraction down, inner right 114..143 fraction up, outer right 144..173 MHz up.
inline constexpr ControlPoint radio_mhz_down{com_radio, "MHz down", 68, 178};
inline constexpr ControlPoint radio_fraction_down{com_radio, "fraction down", 98, 178};
inline constexpr ControlPoint radio_fraction_up{com_radio, "fraction up", 128, 178};
inline constexpr ControlPoint radio_mhz_up{com_radio, "MHz up", 158, 178};
// The small knobs, y 64..113: volume left half x 12..36 down, right half 36..60
// up; channel 171..195 down, 195..219 up.
inline constexpr ControlPoint radio_volume_down{com_radio, "volume down", 24, 88};
inline constexpr ControlPoint radio_volume_up{com_radio, "volume up", 48, 88};
inline constexpr ControlPoint radio_channel_down{com_radio, "channel down", 183, 88};
inline constexpr ControlPoint radio_channel_up{com_radio, "channel up", 207, 88};

// Altimeter setting knob (face y 242..321): right half x 40..79 raises, left half x 0..39 lowers.
inline constexpr ControlPoint altimeter_setting_up{altimeter, "pressure setting up", 60, 280};
inline constexpr ControlPoint altimeter_setting_down{altimeter, "pressure setting down", 20, 280};
}  // namespace controls

// One click of the pilot, at a panel time in milliseconds.
struct PilotClick {
    std::int64_t panel_time_ms = 0;
    ControlPoint point;
    bool operator==(const PilotClick& other) const {
        return panel_time_ms == other.panel_time_ms && point.gauge == other.point.gauge &&
               point.control == other.point.control && point.x == other.point.x && point.y == other.point.y;
    }
};

// Time between two clicks of the pilot's finger.
inline constexpr std::int64_t click_spacing_ms = 350;

}  // namespace bench::panel
