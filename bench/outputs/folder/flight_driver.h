// `panel fly`: the built-in flight flown on the five-instrument panel, and
// its output folder: panel pictures at the flight's key moments, a contact
// sheet of the whole flight, the CSV trace, the plot and a summary.
#pragma once

#include <iosfwd>

#include "bench/outputs/folder/flight_options.h"

namespace bench::flight {

// Flies and writes the folder. Prints the folder's contents on `out`, the
// progress line and any error on `errors`. Returns 0, or 2 on an error (an
// unknown scenario, a module that does not load, a file that cannot be written).
int run_flight(const FlightOptions& options, std::ostream& out, std::ostream& errors);

}  // namespace bench::flight
