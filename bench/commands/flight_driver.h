// `panel fly`: the built-in flight flown on the five-instrument panel, and
// its output folder: panel pictures at the flight's key moments, a contact
// sheet of the whole flight, the CSV trace, the plot and a summary.
#pragma once

#include <iosfwd>
#include <vector>

#include "bench/commands/flight_options.h"
#include "bench/outputs/folder/flown_flight.h"
#include "bench/sources/flight/flight_model.h"

namespace bench {

// Flies and writes the folder. Prints the folder's contents on `out`, the
// progress line and any error on `errors`. Returns 0, or 2 on an error (an
// unknown scenario, a module that does not load, a file that cannot be written).
int run_flight(const FlightOptions& options, std::ostream& out, std::ostream& errors);

// The scenario in the figures the folder shows.
folder::FlownScenario flown_scenario(const flight::Scenario& scenario);

// Completes `record` (its scenario, frame period and samples set) with its
// phases, key moments and the pilot's `clicks`, and gives them for the folder.
folder::FlightOutline flight_outline(flight::FlightRecord& record, std::vector<panel::PilotClick> clicks);

}  // namespace bench
