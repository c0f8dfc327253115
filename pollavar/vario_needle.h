// The plain variometer's needle: the simulator's vertical speed, smoothed by a
// ten-slot shift-register average that takes a sample at most every 26 ms.
// Vertical speeds are in 1/256 m/s (256 = 1 m/s, 1280 = 5 m/s, the scale end).
#pragma once

#include <cstdint>

#include "contract/gauge_records.h"
#include "contract/host_tokens.h"
#include "contract/moving_average.h"

namespace pollavar {

inline constexpr int sample_window_slots = 10;
inline constexpr std::int32_t sample_gate_ms = 25;         // a sample once more than this has passed
inline constexpr double scale_end = 1280.0;                // 5 m/s either way

using SampleWindow = contract::FloatingMovingAverage<double, sample_window_slots>;

// The plain variometer's module state, one record in module storage, as it
// stands when the module is loaded; no routine of the gauge resets it. A test
// starts afresh by assigning a new NeedleState.
struct NeedleState {
    // The gauge's own host variable, the vertical speed, bound at initialize
    // and read on every call.
    SimVar climb_var{contract::token::vertical_speed_256, 0, {0.0}};
    SampleWindow sample_window{};
    int window_length = sample_window_slots;  // nothing changes it
    double shown_value = 0.0;                 // the last average, 1/256 m/s, not limited
    std::int32_t last_sample_ms = 0;          // ms_clock at the last sample
    std::int32_t now_ms = 0;                  // ms_clock at the current call
};

extern NeedleState state;

// The needle's value callback. Its argument (the needle's token 0x01 source)
// is not used; the result is the last average held to the scale, 1/256 m/s.
double GAUGE_CALL vario_needle_cb(SimVar* unused);

}  // namespace pollavar
