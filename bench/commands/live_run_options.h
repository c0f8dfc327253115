// The options of every command that runs the live panel (`panel live`,
// `panel replay --live`): the session's length and pace, the panel's scale
// and screenshot, and every output's own, defined once for their command
// lines and their help.
#pragma once

#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "bench/commands/live_run.h"
#include "bench/settings/option_sections.h"

namespace bench {

// Adds --speed (its help saying what runs faster), --fps, --scale,
// --seconds and --screenshot, then each output's options in the registry's
// order, to `command`; CLI11 writes what it reads into `run`. Returns the
// options added. In the settings file the first five are [panel]'s keys and
// each output's are its own section's, added to `sections` when given.
std::vector<CLI::Option*> add_live_run_options(CLI::App& command, LiveRunOptions& run, const std::string& speed_help,
                                               settings::SettingsSections* sections = nullptr);

}  // namespace bench
