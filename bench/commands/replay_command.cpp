// `panel replay`: a flight log flown through the five gauges, into a folder
// or, with --live, in the live window.
#include <memory>
#include <vector>

#include "bench/outputs/browser/browser_descriptor.h"
#include "bench/commands/command_line.h"
#include "bench/commands/output_registry.h"
#include "bench/core/progress_line.h"
#include "bench/commands/live_run.h"
#include "bench/commands/live_command_options.h"
#include "bench/commands/live_run_options.h"
#include "bench/core/command_errors.h"
#include "bench/sources/log/log_live_source.h"
#include "bench/commands/replay_driver.h"

namespace bench {
namespace {

struct ReplayCommandOptions {
    ReplayOptions replay;
    LiveRunOptions run{output_registry(), "panel replay"};
    std::optional<std::filesystem::path> config;
    settings::SettingsSections sections;   // the keys of the settings file that apply with --live
};

int run_replay_command(ReplayCommandOptions& options, std::ostream& out, std::ostream& errors) {
    if (!options.replay.live) {
        ReplayOptions folder = options.replay;
        folder.sound = options.run.outputs.shared().sound;   // the sound's options are the live window's and vario.wav's alike
        return run_replay(folder, out, errors);
    }
    const int read = report_errors("panel replay", errors, [&] {
        // The settings file fills what the command line left, of the keys that apply to a log in the live panel.
        read_settings(options.config, options.sections);
        return 0;
    });
    if (read != 0) return read;
    return run_live_panel(
        [&] { return std::make_unique<log::LogLiveSource>(options.replay.log, options.replay.mode, errors); },
        options.run, out, errors);
}

}  // namespace

void add_replay_command(CommandLine& panel) {
    auto options = std::make_shared<ReplayCommandOptions>();
    CLI::App& replay = panel.add("replay", "replay a flight log (IGC) on the panel; pictures, trace, plot, the vario measured",
                                 [options](std::ostream& out, std::ostream& errors) {
                                     options->replay.progress_on_terminal = standard_error_is_terminal();
                                     return run_replay_command(*options, out, errors);
                                 });
    CLI::Option* live = add_replay_options(replay, options->replay);
    std::vector<CLI::Option*> live_options =
        add_live_run_options(replay, options->run, "with --live: the log plays N times faster", &options->sections);
    CLI::Option* listen = browser::add_serve_listen_option(replay, options->run.outputs.shared());
    // The file's [feed] listen is where panel live's servers listen, the feed's and the browsers'.
    options->sections.add("feed", {listen});
    add_layouts_section(options->sections, options->run.outputs.shared());
    add_bindings_sections(options->sections, options->run.outputs.shared().bindings);
    live_options.push_back(listen);
    live_options.push_back(add_config_option(replay, options->config));
    for (CLI::Option* option : live_options) {
        option->needs(live);
    }
    replay.footer("The pilot switches the variometer on before take-off, sets vario indication (--mode auto\n"
                  "leaves the automatic switching on) and sets the altimeter to the field's elevation. DIR gets\n"
                  "the panel at take-off, the strongest climb, the longest glide and the landing, a contact\n"
                  "sheet, plot.png, trace.csv, vario.wav (the audio variometer over the plot's window) and\n"
                  "summary.txt, which measures the needle against the logger's vario (VAT) where the log has one.\n"
                  "With --live the log plays in the live window instead, until the end of the log (panel live\n"
                  "--help says what the window offers); the options that need --live go with it, and the\n"
                  "settings file's keys that apply to them ('panel config' lists them) are read.");
}

}  // namespace bench
