// The options of `panel fly`, defined once for its command line and its help.
#include "bench/commands/flight_options.h"

#include <algorithm>
#include <charconv>
#include <ostream>

#include <CLI/CLI.hpp>

#include "bench/sources/flight/scenario.h"

namespace bench {

// Defines the flight's options in layers: parse_flight_arguments calls add_flight_options, which
// calls add_scenario_options, so every command that takes them reads them alike. CLI11 keeps
// references to the variables handed in and writes to them while parsing, so they must outlive the
// parse. The defaults shown in the help are the values those variables hold when the options are
// added.
void add_scenario_options(CLI::App& command, std::string& scenario, std::uint64_t& seed) {
    // Decimal digits only: CLI11's own reading of an unsigned number would
    // take "-3" as 2^64 - 3 and "010" as octal.
    command
        .add_option_function<std::string>(
            "--seed",
            [&seed](const std::string& text) {
                // from_chars stops at the first character that is no digit, so both tests are
                // needed: "12x" reads as 12 without an error but ends before the text does. "-3",
                // an empty text and a number above 2^64 - 1 give an error code.
                const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
                if (error != std::errc() || end != text.data() + text.size())
                    throw CLI::ValidationError("--seed", "takes a whole number, not '" + text + "'");
            },
            "varies thermals, sink, wind and weather; same seed, same flight")
        ->type_name("N")
        ->default_str(std::to_string(seed));
    std::vector<std::string> scenarios;
    for (std::string_view name : flight::scenario_names()) scenarios.emplace_back(name);
    command.add_option("--scenario", scenario, "the day and task to fly")
        ->type_name("NAME")
        ->check(CLI::IsMember(scenarios))
        ->capture_default_str();
}

void add_flight_options(CLI::App& command, FlightOptions& options) {
    add_scenario_options(command, options.scenario, options.seed);
    command.add_option("--out", options.out, "the folder to write into")
        ->type_name("DIR")
        ->default_str(options.out.string());
}

std::optional<FlightOptions> parse_flight_arguments(const std::vector<std::string>& args, std::ostream& errors) {
    FlightOptions options;
    CLI::App command("fly the built-in glider flight", "panel fly");
    add_flight_options(command, options);
    // CLI11 takes a vector of arguments from its back, so {"--seed", "3"} has to be passed as
    // {"3", "--seed"}.
    std::vector<std::string> last_first(args.rbegin(), args.rend());
    try {
        command.parse(last_first);
    } catch (const CLI::ParseError& error) {
        // Help is a ParseError in CLI11 too, so `--help` also prints to `errors` and returns
        // nothing.
        command.exit(error, errors, errors);
        return std::nullopt;
    }
    return options;
}

}  // namespace bench
