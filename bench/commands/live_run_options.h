// The options of every command that runs the live panel (`panel live`,
// `panel replay --live`): the window, the sound, the files and the session's
// length and pace, defined once for their command lines and their help.
#pragma once

#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "bench/commands/live_run.h"

namespace bench::live {

// Adds --speed (its help saying what runs faster), --fps, --scale,
// --seconds, --screenshot, --trace, the sound's options
// (bench/outputs/sound/sound_options.h), --headless, --gauges, --arrange,
// --serve, --key and --max-viewers to `command`; CLI11 writes what it reads
// into `run`. Returns the options added, the sound's apart.
std::vector<CLI::Option*> add_live_run_options(CLI::App& command, LiveRunOptions& run, const std::string& speed_help);

// --listen for a command that has no feed to take it: where --serve listens.
CLI::Option* add_serve_listen_option(CLI::App& command, LiveRunOptions& run);

}  // namespace bench::live
