// The audio variometer on the sound device in the output registry: always
// made, silent (with a warning) where there is no device.
#pragma once

#include "bench/outputs/output_descriptor.h"

namespace bench::audio {

extern const outputs::OutputDescriptor sound_descriptor;

}  // namespace bench::audio
