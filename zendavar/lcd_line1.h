// The first text line: the power-up sequence, then the selected menu item.
#pragma once

#include <cstddef>

#include "contract/gauge_records.h"

namespace zendavar {

// The first line's update: runs the start-up timing (the maker's greeting,
// the glider's name, entry into operation), the final-glide arming check, the
// menu text and the rocker release. Writes at most text_size bytes into text
// (none if it is null) and returns the source variable's value.
double lcd_line1_update(SimVar* source, char* text, std::size_t text_size);

}  // namespace zendavar
