// `--nmea-out tcp:[ADDRESS:]PORT | udp:HOST:PORT` in the output registry.
#pragma once

#include "bench/outputs/output_descriptor.h"

namespace bench::nmea {

extern const outputs::OutputDescriptor nmea_descriptor;

}  // namespace bench::nmea
