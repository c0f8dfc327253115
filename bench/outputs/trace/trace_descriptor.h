// `--trace FILE` in the output registry.
#pragma once

#include "bench/outputs/output_descriptor.h"

namespace bench::live {

extern const OutputDescriptor trace_descriptor;

}  // namespace bench::live
