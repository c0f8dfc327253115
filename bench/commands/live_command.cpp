// `panel live`: the five instruments running in real time in a window, with
// the built-in flight as the data source unless another is given.
#include <charconv>
#include <cmath>
#include <memory>
#include <string_view>

#include "bench/audio/vario_tone.h"
#include "bench/commands/command_line.h"
#include "bench/flight/flight_options.h"
#include "bench/flight/scenario.h"
#include "bench/live/flight_source.h"
#include "bench/live/live_run.h"

namespace bench {
namespace {

struct LiveCommandOptions {
    live::LiveRunOptions run;
    std::string scenario = "default";
    std::uint64_t seed = 1;
};

// The source the options name: the built-in flight unless a feed is given.
std::unique_ptr<live::LiveSource> make_source(const LiveCommandOptions& options) {
    return std::make_unique<live::FlightSource>(flight::make_scenario(options.scenario, options.seed));
}

// "LOW:HIGH" in m/s, LOW below HIGH.
audio::DeadBand parse_dead_band(const std::string& text) {
    const std::size_t colon = text.find(':');
    double low = 0.0, high = 0.0;
    const auto number = [](std::string_view part, double& value) {
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        return error == std::errc() && end == part.data() + part.size() && std::isfinite(value);
    };
    if (colon == std::string::npos || !number(std::string_view(text).substr(0, colon), low) ||
        !number(std::string_view(text).substr(colon + 1), high) || !(low < high)) {
        throw CLI::ValidationError("--dead-band", "takes LOW:HIGH in m/s with LOW below HIGH, not '" + text + "'");
    }
    return {low, high};
}

}  // namespace

void add_live_command(CommandLine& panel) {
    auto options = std::make_shared<LiveCommandOptions>();
    CLI::App& command = panel.add("live", "the panel running in real time in a window, clickable",
                                  [options](std::ostream& out, std::ostream& errors) {
                                      return live::run_live_panel([options] { return make_source(*options); },
                                                                  options->run, out, errors);
                                  });
    live::LiveRunOptions& run = options->run;
    flight::add_scenario_options(command, options->scenario, options->seed);
    command.add_option("--speed", run.loop.speed, "the built-in flight runs this many times faster than real time")
        ->type_name("N")
        ->check(CLI::Range(0.1, 1000.0))
        ->capture_default_str();
    command.add_option("--fps", run.loop.frames_per_second, "panel frames a second")
        ->type_name("N")
        ->check(CLI::Range(1, 200))
        ->capture_default_str();
    command.add_option("--scale", run.scale, "the window's size at the start, times the panel's pixels")
        ->type_name("S")
        ->check(CLI::Range(0.1, 8.0))
        ->capture_default_str();
    command.add_option("--seconds", run.loop.seconds, "end the session after this many seconds")
        ->type_name("N")
        ->check(CLI::PositiveNumber);
    command.add_option("--screenshot", run.screenshot, "write the last frame as a PNG when the session ends")
        ->type_name("FILE");
    command.add_option("--trace", run.trace, "write a CSV row per panel frame (the columns of a flight's trace.csv)")
        ->type_name("FILE");
    command
        .add_option_function<double>(
            "--volume", [&run](double percent) { run.sound_options.volume = percent / 100.0; },
            "the variometer's sound level, percent (0 silent)")
        ->type_name("PERCENT")
        ->check(CLI::Range(0.0, 100.0))
        ->default_str("50");
    command
        .add_option_function<std::string>(
            "--dead-band",
            [&run](const std::string& text) { run.sound_options.dead_band = parse_dead_band(text); },
            "keep the sound silent between these climbs, m/s (for example -1:0.5)")
        ->type_name("LOW:HIGH");
    command.add_flag("--headless", run.headless, "no window: the panel runs in real time for its other outputs");
    command.footer("In the window: click the gauges' switches, knobs and buttons (hold a knob to keep\n"
                   "turning it; the built-in pilot keeps his hands off a gauge you work). P pauses the\n"
                   "simulation, M mutes the variometer's sound, F11 toggles full screen, Esc or Q quits.\n"
                   "The window can be resized; the panel keeps its shape. Without a screen, run it in a\n"
                   "virtual X server: xvfb-run -a panel live ...");
}

}  // namespace bench
