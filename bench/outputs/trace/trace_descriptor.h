// `--trace FILE` in the output registry.
#pragma once

#include "bench/outputs/output_descriptor.h"

namespace bench::outputs {

extern const OutputDescriptor trace_descriptor;

}  // namespace bench::outputs
