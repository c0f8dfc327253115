// The plain variometer's needle: the simulator's vertical speed, smoothed by a
// ten-slot shift-register average that takes a sample at most every 26 ms.
// Vertical speeds are in 1/256 m/s (256 = 1 m/s, 1280 = 5 m/s, the scale end).
#pragma once

#include <cstdint>

#include "contract/gauge_records.h"
#include "contract/moving_average.h"

namespace pollavar {

inline constexpr int sample_window_slots = 10;
inline constexpr std::int32_t sample_gate_ms = 25;         // a sample once more than this has passed
inline constexpr double scale_end = 1280.0;                // 5 m/s either way

using SampleWindow = contract::FloatingMovingAverage<double, sample_window_slots>;

// The gauge's own host variable, the vertical speed (token::vertical_speed_256),
// bound at initialize and read on every call.
extern SimVar climb_var;

// Module state, zero at load and never reset.
extern SampleWindow sample_window;
extern int window_length;              // 10; nothing changes it
extern double shown_value;             // the last average, 1/256 m/s, not limited
extern std::int32_t last_sample_ms;    // ms_clock at the last sample
extern std::int32_t now_ms;            // ms_clock at the current call

// The needle's value callback. Its argument (the needle's token 0x01 source)
// is not used; the result is the last average held to the scale, 1/256 m/s.
double GAUGE_CALL vario_needle_cb(SimVar* unused);

}  // namespace pollavar
