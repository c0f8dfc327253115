// The altimeter's setting knob: its right half steps the simulator's pressure
// setting up, its left half down, repeating while the button is held.
#pragma once

#include <cstdint>

#include "contract/gauge_records.h"

namespace altrimo {

inline constexpr std::uint32_t pressure_step_parameter = 1;

// Mouse callbacks: each call sends its event once and returns the flags unchanged.
std::uint32_t GAUGE_CALL pressure_up(PixelPoint* point, std::uint32_t event_flags);
std::uint32_t GAUGE_CALL pressure_down(PixelPoint* point, std::uint32_t event_flags);

}  // namespace altrimo
