// The live window in the output registry: opened unless --headless.
#pragma once

#include "bench/outputs/output_descriptor.h"

namespace bench::outputs {

extern const OutputDescriptor window_descriptor;

}  // namespace bench::outputs
