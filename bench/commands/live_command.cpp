// `panel live`: the five instruments running in real time in a window, with
// the built-in flight as the data source unless another is given.
#include <memory>

#include "bench/outputs/browser/browser_descriptor.h"
#include "bench/commands/command_line.h"
#include "bench/commands/output_registry.h"
#include "bench/sources/feeds/feed_command_options.h"
#include "bench/sources/feeds/protocol_registry.h"
#include "bench/sources/flight/flight_source.h"
#include "bench/sources/flight/scenario.h"
#include "bench/commands/live_run.h"
#include "bench/commands/live_command_options.h"
#include "bench/core/command_errors.h"

namespace bench {
namespace {

// The source the options name: the built-in flight unless a feed is given.
std::unique_ptr<loop::LiveSource> make_source(const LiveCommandOptions& options, std::ostream& warnings) {
    if (auto feed = feeds::make_feed_source(options.feed, options.run.loop.speed, warnings)) return feed;
    return std::make_unique<flight::FlightSource>(flight::make_scenario(options.scenario, options.seed));
}

}  // namespace

void add_live_command(CommandLine& panel) {
    auto options = std::make_shared<LiveCommandOptions>();
    CLI::App& command = panel.add("live", "the panel running in real time in a window, clickable",
                                  [options](std::ostream& out, std::ostream& errors) {
                                      // The settings file fills what the command line left.
                                      const int read = report_errors("panel live", errors, [&] {
                                          read_settings(options->config, options->sections);
                                          return 0;
                                      });
                                      if (read != 0) return read;
                                      if (options->feed.feed == feeds::feed_help) {
                                          out << feeds::protocols_help();
                                          return 0;
                                      }
                                      // --listen is the feed's and the browsers' address alike; without a
                                      // feed it is the browsers' only.
                                      options->run.outputs.shared().listen = options->feed.listen;
                                      if (options->feed.feed.empty() && browser::serving_asked(*options->command)) options->feed.listen.reset();
                                      options->run.source_writes_file = !options->feed.record.empty();
                                      return run_live_panel([options, &errors] { return make_source(*options, errors); },
                                                                  options->run, out, errors);
                                  });
    add_live_command_options(command, *options);
    command.footer("In the window: click the gauges' switches, knobs and buttons (hold a knob to keep\n"
                   "turning it; the built-in pilot keeps his hands off a gauge you work). P pauses the\n"
                   "simulation, M mutes the variometer's sound, D plays its demo, F11 toggles full screen,\n"
                   "Esc or Q quits. "
                   "The window can be resized; the panel keeps its shape. Without a screen, run it in a\n"
                   "virtual X server: xvfb-run -a panel live ..., or serve browsers only:\n"
                   "panel live --headless --serve 8080 (--listen 0.0.0.0 for a tablet on the network).\n"
                   "Every option can be set in the settings file instead ('panel config --init' writes one).");
}

}  // namespace bench
