// The live panel's options on a command line.
#include "bench/commands/live_run_options.h"

namespace bench {

// Binds the live panel's command line to `run`: first the five options of the session itself, then
// those of each output in turn. CLI11 keeps references to these fields and writes them while
// parsing, so `run` must stay alive and in place until then.
std::vector<CLI::Option*> add_live_run_options(CLI::App& command, LiveRunOptions& run, const std::string& speed_help,
                                               settings::SettingsSections* sections) {
    outputs::SharedOutputOptions& shared = run.outputs.shared();
    // The ranges include their ends: --fps 200 is accepted, --speed 0.05 is refused while parsing.
    // --seconds shows no default in the help.
    std::vector<CLI::Option*> added{
        command.add_option("--speed", run.loop.speed, speed_help)
            ->type_name("N")
            ->check(CLI::Range(0.1, 1000.0))
            ->capture_default_str(),
        command.add_option("--fps", run.loop.frames_per_second, "panel frames a second")
            ->type_name("N")
            ->check(CLI::Range(1, 200))
            ->capture_default_str(),
        command.add_option("--scale", shared.scale, "the window's size at the start, times the panel's pixels")
            ->type_name("S")
            ->check(CLI::Range(0.1, 8.0))
            ->capture_default_str(),
        command.add_option("--seconds", run.loop.seconds, "end the session after this many seconds")
            ->type_name("N")
            ->check(CLI::PositiveNumber),
        command.add_option("--screenshot", shared.screenshot, "write the last frame as a PNG when the session ends")
            ->type_name("FILE"),
    };
    if (sections != nullptr) sections->add("panel", added);
    for (const outputs::OutputChoices::AddedOptions& output : run.outputs.add_options_by_output(command)) {
        // The section gets `all`, the returned list only `own`: an option found in `all` alone is
        // a settings key that the caller does not get back.
        if (sections != nullptr) sections->add(std::string(output.output), output.all);
        added.insert(added.end(), output.own.begin(), output.own.end());
    }
    return added;
}

}  // namespace bench
