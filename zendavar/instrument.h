// The electronic variometer's coded values, each named once: the menu items,
// the positions of its switches and rocker, its ranges, the image indexes
// its indicators return, and where a host finds elements in its chain. The
// instrument's code and the bench that works its controls and reads its
// elements both use these names.
#pragma once

#include <cstdint>

#include "contract/element_chain.h"

namespace zendavar {

// The ten menu items, as the menu knob selects them (first to last).
namespace menu {
inline constexpr std::int32_t glider = 1;        // glider type; second function: total-energy compensation
inline constexpr std::int32_t bugs = 2;          // polar degradation, percent
inline constexpr std::int32_t wing_loading = 3;  // kg/m^2
inline constexpr std::int32_t mac_cready = 4;    // m/s; second function: safety altitude. Selected at every install
inline constexpr std::int32_t distance = 5;      // final glide: enter starts a distance entry
inline constexpr std::int32_t wind = 6;          // wind component; enter starts and ends a wind measurement
inline constexpr std::int32_t temperature = 7;   // outside air; nothing to set
inline constexpr std::int32_t damping = 8;       // of the needle shown: climb or speed to fly
inline constexpr std::int32_t range = 9;         // full scale of the needle
inline constexpr std::int32_t auto_switch = 10;  // automatic switch-over speed; enter toggles flap mode
inline constexpr std::int32_t first = glider;
inline constexpr std::int32_t last = auto_switch;
}  // namespace menu

// What one press of the rocker changes on the menu items that step in fixed amounts.
inline constexpr double mc_step_mps = 0.1;
inline constexpr double wind_step_kmh = 5.0;     // tailwind positive

// The power switch; its image is the position minus one.
inline constexpr std::int32_t power_off = 1;
inline constexpr std::int32_t power_on = 2;

// The mode switch; its image is the position minus one.
inline constexpr std::int32_t mode_vario = 1;      // climb indication
inline constexpr std::int32_t mode_automatic = 2;  // by airspeed, or by flap position in flap mode
inline constexpr std::int32_t mode_stf = 3;        // speed-to-fly indication

// The minus/plus rocker and fast buttons, as the pressed direction; the
// rocker's image is the position minus one.
inline constexpr std::int32_t step_minus = 1;
inline constexpr std::int32_t step_released = 2;
inline constexpr std::int32_t step_plus = 3;

// The needle's ranges (full scale); the range legend shows the range's own image.
inline constexpr std::int32_t range_2_5_mps = 1;
inline constexpr std::int32_t range_5_mps = 2;
inline constexpr std::int32_t range_10_mps = 3;

// Image indexes of the indicators.
inline constexpr std::int32_t image_blank = 0;           // every liquid-crystal indicator out of operation
inline constexpr double image_nothing_drawn = -1.0;      // the dial face while the instrument is off
inline constexpr std::int32_t mode_symbol_circling = 1;  // climb indication
inline constexpr std::int32_t mode_symbol_cruise = 2;    // speed-to-fly indication
inline constexpr std::int32_t trend_up = 1;
inline constexpr std::int32_t trend_none = 2;            // blank, in operation
inline constexpr std::int32_t trend_down = 3;
// The speed-to-fly arrow: images 1..6 ask to fly slower (1 the strongest),
// 7 shows no arrow (on speed), 8..13 ask to fly faster (13 the strongest);
// image_blank outside speed-to-fly indication.
inline constexpr std::int32_t arrow_slowest = 1;
inline constexpr std::int32_t arrow_none = 7;
inline constexpr std::int32_t arrow_fastest = 13;

// Places in the element chain as a host walks it, the background first (1).
inline constexpr int chain_power_switch = 2;
inline constexpr int chain_mode_switch = 3;
inline constexpr int chain_rocker = 4;
inline constexpr int chain_menu_knob = 5;
inline constexpr int chain_line1 = 6;
inline constexpr int chain_dial_face = 7;
inline constexpr int chain_line2 = 8;
inline constexpr int chain_mode_symbol = 9;
inline constexpr int chain_stf_arrow = 10;
inline constexpr int chain_trend_arrow = 11;
inline constexpr int chain_range_legend = 12;
inline constexpr int chain_vario_needle = 13;    // the top of the chain

inline constexpr contract::ChainElement chain_elements[] = {
    {chain_power_switch, "power_switch"}, {chain_mode_switch, "mode_switch"},   {chain_rocker, "rocker"},
    {chain_menu_knob, "menu_knob"},       {chain_line1, "line1"},               {chain_dial_face, "dial_face"},
    {chain_line2, "line2"},               {chain_mode_symbol, "mode_symbol"},   {chain_stf_arrow, "stf_arrow"},
    {chain_trend_arrow, "trend_arrow"},   {chain_range_legend, "range_legend"}, {chain_vario_needle, "vario_needle"},
};

}  // namespace zendavar
