// `panel fly`: the built-in glider flight on the five-instrument panel.
#include <memory>

#include "bench/commands/command_line.h"
#include "bench/core/progress_line.h"
#include "bench/commands/flight_driver.h"
#include "bench/outputs/sound/sound_options.h"

namespace bench {

void add_fly_command(CommandLine& panel) {
    auto options = std::make_shared<FlightOptions>();
    CLI::App& fly = panel.add("fly",
                              "fly the built-in glider flight; pictures, trace and plot",
                              [options](std::ostream& out, std::ostream& errors) {
                                  options->progress_on_terminal = standard_error_is_terminal();
                                  return run_flight(*options, out, errors);
                              });
    add_flight_options(fly, *options);
    audio::add_sound_options(fly, options->sound);
    fly.footer("About 24 minutes of simulated time: aerotow, thermal climbs, cruise, final glide and\n"
               "landing. DIR gets the panel pictures at the flight's key moments, a contact sheet,\n"
               "plot.png, trace.csv, pilot-clicks.csv, vario.wav (the audio variometer's sound) and summary.txt.");
}

}  // namespace bench
