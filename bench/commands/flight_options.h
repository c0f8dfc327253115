// What `panel fly` can be asked: the scenario, its seed and the output
// folder, and the settings the tests turn down.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "bench/outputs/folder/folder_options.h"
#include "bench/sources/flight/flight_model.h"

namespace CLI {
class App;
}

namespace bench {

// The folder's options (its out, the frame period, the pictures, ...) and the flight's.
struct FlightOptions : folder::FolderOptions {
    FlightOptions() {
        out = "panel-flight";
        frame_ms = flight::default_frame_ms;
    }
    std::string scenario = "default";
    std::uint64_t seed = 1;
    bool progress_on_terminal = false;     // the progress line rewrites itself; else a plain line every few per cent
};

// Adds `--seed N` and `--scenario NAME` to `command`, for every command that
// flies the built-in flight; CLI11 writes what it reads into the two.
void add_scenario_options(CLI::App& command, std::string& scenario, std::uint64_t& seed);

// Adds `--seed N`, `--scenario NAME` and `--out DIR` to `command`; CLI11
// writes what it reads into `options`.
void add_flight_options(CLI::App& command, FlightOptions& options);

// Reads those options from `args` as `panel fly` does; on anything else writes
// the error, naming the option, to `errors` and returns nothing.
std::optional<FlightOptions> parse_flight_arguments(const std::vector<std::string>& args, std::ostream& errors);

}  // namespace bench
