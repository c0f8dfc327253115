// The variometer's needle computation: the 100 ms cycle that reads the
// aircraft's state and forms the total-energy climb, netto and speed to fly,
// the once-a-second pause check, and the value and visibility of the needle.
#pragma once

#include <cstdint>

namespace zendavar {

inline constexpr std::int32_t cycle_interval_ms = 100;        // a cycle runs once more than this has passed
inline constexpr std::int32_t pause_check_interval_ms = 1000;
inline constexpr double needle_limit = 1280.0;               // the dial's end stops, 5 m/s at the middle range
inline constexpr double startup_needle_value = -1280.0;      // the needle rests at the low stop during start-up

// The averaging window length for a damping step 0..15: 25 to 100 samples.
constexpr int window_length_for(std::int32_t damping) { return damping * 5 + 25; }

// Freezes the needle while the simulation stands still: more than a second
// after the last check, the tick counter's whole value is compared with the
// one seen then. A counter that is not a number reads int32_indefinite every
// time, and so looks like a simulation standing still.
void pause_check();

// One computation of the needle's cycle, at ms_clock reading `now_ms`.
// Runs whether the instrument is on or off.
void vario_cycle(std::int32_t now_ms);

// The needle's value for this frame: the pause check, a cycle once more than
// cycle_interval_ms have passed, and the value the power state shows. Leaves
// needle_hidden set or cleared as the power state asks (unchanged on the
// frozen path).
double vario_needle_update();

}  // namespace zendavar
