// Every output a live session can have, in one list: adding an output is its
// file(s), defining its descriptor (bench/live/output_descriptor.h), and one
// line in output_registry.cpp. The list's order is the order of their options
// in the commands' help; when each is made, its stage says.
#pragma once

#include <span>

#include "bench/outputs/output_descriptor.h"

namespace bench {

std::span<const outputs::OutputDescriptor* const> output_registry();

}  // namespace bench
