// Folders of `panel fly` that several cases read, each flown once for the
// whole test binary: a flight with its pictures is the costliest thing these
// tests make.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <system_error>
#include <tuple>

#include "bench/commands/flight_driver.h"

namespace flight_test {

struct FlownFolder {
    std::filesystem::path folder;
    int exit_code = -1;
    std::string printed;   // the flight's standard output
    std::string errors;    // and its standard error
};

// The default scenario's flight of `seed` written into a folder of its own,
// with its pictures (and a contact sheet of four, which keeps the tests
// quick) or without; `copy` tells apart flights of one seed flown again on
// purpose.
inline const FlownFolder& flown_folder(std::uint64_t seed, bool pictures, int copy = 0) {
    struct Flights {
        std::filesystem::path base =
            std::filesystem::temp_directory_path() / ("panel-flown-folders-" + std::to_string(::getpid()));
        std::map<std::tuple<std::uint64_t, bool, int>, FlownFolder> flown;
        ~Flights() {
            std::error_code ignored;
            std::filesystem::remove_all(base, ignored);
        }
    };
    static Flights flights;
    const auto key = std::make_tuple(seed, pictures, copy);
    auto found = flights.flown.find(key);
    if (found == flights.flown.end()) {
        FlownFolder flown;
        flown.folder = flights.base / ("seed-" + std::to_string(seed) + (pictures ? "-pictures-" : "-") + std::to_string(copy));
        bench::FlightOptions options;
        options.seed = seed;
        options.out = flown.folder;
        options.pictures = pictures;
        options.contact_sheet_pictures = 4;
        options.progress = false;
        std::ostringstream out, errors;
        flown.exit_code = bench::run_flight(options, out, errors);
        flown.printed = out.str();
        flown.errors = errors.str();
        found = flights.flown.emplace(key, std::move(flown)).first;
    }
    return found->second;
}

}  // namespace flight_test
