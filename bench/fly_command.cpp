// `panel fly`: the built-in glider flight on the five-instrument panel.
#include <iostream>

#include "bench/commands.h"
#include "bench/flight/flight_driver.h"

namespace bench {

int fly_command(const std::vector<std::string>& args) {
    const auto options = flight::parse_flight_arguments(args, std::cerr);
    if (!options) return 2;
    return flight::run_flight(*options, std::cout, std::cerr);
}

}  // namespace bench
