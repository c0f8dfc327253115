// `panel fly`: the built-in flight flown on the five-instrument panel, and
// its output folder: panel pictures at the flight's key moments, a contact
// sheet of the whole flight, the CSV trace, the plot and a summary.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace bench::flight {

struct FlightOptions {
    std::string scenario = "default";
    std::uint64_t seed = 1;
    std::filesystem::path out = "panel-flight";
    std::int64_t frame_ms = 50;            // 20 panel frames a second
    std::int64_t trace_every_ms = 250;     // one trace row every so often
    int contact_sheet_pictures = 36;
    bool pictures = true;                  // the key pictures and the contact sheet (the trace and plot always)
    bool progress = true;                  // a progress line while it flies
};

// Reads `--seed N`, `--scenario NAME` and `--out DIR`; on anything else writes
// the usage to `errors` and returns nothing.
std::optional<FlightOptions> parse_flight_arguments(const std::vector<std::string>& args, std::ostream& errors);

// Flies and writes the folder. Prints the folder's contents on `out`, the
// progress line and any error on `errors`. Returns 0, or 2 on an error (an
// unknown scenario, a module that does not load, a file that cannot be written).
int run_flight(const FlightOptions& options, std::ostream& out, std::ostream& errors);

}  // namespace bench::flight
