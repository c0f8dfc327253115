// The live panel's options on a command line.
#include "bench/live/live_run_options.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace bench::live {
namespace {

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

std::vector<CLI::Option*> add_live_run_options(CLI::App& command, LiveRunOptions& run, const std::string& speed_help) {
    std::vector<CLI::Option*> added;
    added.push_back(command.add_option("--speed", run.loop.speed, speed_help)
                        ->type_name("N")
                        ->check(CLI::Range(0.1, 1000.0))
                        ->capture_default_str());
    added.push_back(command.add_option("--fps", run.loop.frames_per_second, "panel frames a second")
                        ->type_name("N")
                        ->check(CLI::Range(1, 200))
                        ->capture_default_str());
    added.push_back(command.add_option("--scale", run.scale, "the window's size at the start, times the panel's pixels")
                        ->type_name("S")
                        ->check(CLI::Range(0.1, 8.0))
                        ->capture_default_str());
    added.push_back(command.add_option("--seconds", run.loop.seconds, "end the session after this many seconds")
                        ->type_name("N")
                        ->check(CLI::PositiveNumber));
    added.push_back(command.add_option("--screenshot", run.screenshot, "write the last frame as a PNG when the session ends")
                        ->type_name("FILE"));
    added.push_back(
        command.add_option("--trace", run.trace, "write a CSV row per panel frame (the columns of a flight's trace.csv)")
            ->type_name("FILE"));
    added.push_back(command
                        .add_option_function<double>(
                            "--volume", [&run](double percent) { run.sound_options.volume = percent / 100.0; },
                            "the variometer's sound level, percent (0 silent)")
                        ->type_name("PERCENT")
                        ->check(CLI::Range(0.0, 100.0))
                        ->default_str("50"));
    added.push_back(command
                        .add_option_function<std::string>(
                            "--dead-band",
                            [&run](const std::string& text) { run.sound_options.dead_band = parse_dead_band(text); },
                            "keep the sound silent between these climbs, m/s (for example -1:0.5)")
                        ->type_name("LOW:HIGH"));
    added.push_back(
        command.add_flag("--headless", run.headless, "no window: the panel runs in real time for its other outputs"));
    return added;
}

}  // namespace bench::live
