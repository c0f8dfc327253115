// The altimeter's two needles: the simulator's altitude in metres, turned into
// degrees from the needles' drawn direction (three o'clock), clockwise. The
// long needle turns once per 1000 m, the short one once per 10 km; both stand
// on the dial's 0 at six o'clock at 0 m.
#pragma once

#include <cstdint>

#include "contract/gauge_records.h"
#include "contract/host_tokens.h"
#include "contract/units.h"

namespace altrimo {

inline constexpr double km_needle_deg_per_m = 0.036;       // one dial number per kilometre
inline constexpr double hundreds_needle_deg_per_m = 0.36;  // one dial number per 100 m
inline constexpr double dial_zero_deg = 90.0;              // from three o'clock as drawn to six o'clock

// The gauge's own host variable: the simulator's units setting (token::units), bound at
// initialize and read on every needle call.
extern SimVar units_var;

// The altitude in metres: `altitude` as it is when units_var holds exactly
// the double 2.0 (every bit), otherwise taken as feet. Refreshes units_var.
double altitude_metres(double altitude);

// The needles' value callbacks: their source is the altitude variable. No
// clamp and no modulo: below 0 m the needles turn anticlockwise of the 0, and
// beyond a full turn the host carries on round.
double GAUGE_CALL km_needle_cb(SimVar* altitude);
double GAUGE_CALL hundreds_needle_cb(SimVar* altitude);

}  // namespace altrimo
