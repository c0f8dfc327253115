// The second text line, inside the dial: the average climb of about the last
// 32 seconds, and the direction of its last change for the trend arrow.
#pragma once

#include <cstddef>
#include <cstdint>

#include "contract/gauge_records.h"

namespace zendavar {

inline constexpr std::int32_t line2_max_chars = 4;

// The second line's update: while operating, every more than 100 ms it takes
// the averaged total-energy climb into the 320-sample window and shows the
// window's average in m/s; while not operating the line is empty. Writes at
// most text_size bytes into text (none if it is null) and returns the source
// variable's value.
double lcd_line2_update(SimVar* source, char* text, std::size_t text_size);

}  // namespace zendavar
