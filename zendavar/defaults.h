// The variometer's settings as every install leaves them: instrument off,
// automatic mode, menu at the MacCready item, the DG300 at 40 kg/m^2 selected.
#pragma once

#include <cstdint>

#include "zendavar/instrument.h"

namespace zendavar {

inline constexpr std::int32_t default_range_index = range_5_mps;
inline constexpr std::int32_t default_damping = 8;             // 65 samples
inline constexpr std::int32_t default_te_compensation = 1000;  // 100.0 %
inline constexpr std::int32_t default_safety_altitude_m = 200;
inline constexpr std::int32_t default_glider_index = 12;       // "DG300  40"
inline constexpr std::int32_t default_auto_switch_speed_kmh = 110;
inline constexpr std::int32_t default_menu_item = menu::mac_cready;

// Sets every pilot setting and clears every power and mode flag; called by
// the install routine. It leaves wing_loading (set by the start-up polar
// reset), fast_step, wind_measuring, the pause and cycle state, the windows
// and every time stamp as they are.
void set_defaults();

}  // namespace zendavar
