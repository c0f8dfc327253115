// The headless screenshot in the output registry (with a window, the window
// writes what it shows; `--screenshot` is the session's, for both).
#pragma once

#include "bench/outputs/output_descriptor.h"

namespace bench::outputs {

extern const OutputDescriptor screenshot_descriptor;

}  // namespace bench::outputs
