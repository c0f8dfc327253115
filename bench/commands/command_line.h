// The panel's command line: each subcommand adds itself with its options and
// what it runs; the help and the option errors come from those definitions.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include <CLI/CLI.hpp>

namespace bench {

// What a subcommand does once its options are read, writing on `out` and
// `errors`; returns the exit code (0 done, 2 bad input).
using CommandAction = std::function<int(std::ostream& out, std::ostream& errors)>;

class CommandLine {
public:
    CommandLine();

    // `panel NAME`: its options and positionals go on the returned App, and
    // `action` runs when it is the command given.
    CLI::App& add(const std::string& name, const std::string& description, CommandAction action);

    // Reads the arguments (without the program name) and runs the command
    // they name. `--help` (or `panel help`) prints the help of the command
    // it follows on `out`, exit code 0; a bad option or argument is named on
    // `errors`, exit code 2.
    int run(std::vector<std::string> args, std::ostream& out, std::ostream& errors);

private:
    CLI::App panel_;
    std::vector<std::pair<CLI::App*, CommandAction>> commands_;
};

// Each adds one subcommand, with its options, to the panel's command line.
void add_script_command(CommandLine& panel);
void add_render_command(CommandLine& panel);
void add_fly_command(CommandLine& panel);
void add_replay_command(CommandLine& panel);
void add_showcase_command(CommandLine& panel);
void add_live_command(CommandLine& panel);
void add_feeds_command(CommandLine& panel);
void add_sound_command(CommandLine& panel);
void add_inputs_command(CommandLine& panel);
void add_config_command(CommandLine& panel);

// Every subcommand of this bench, in the order the help lists them
// (panel_commands.cpp; script_only_commands.cpp for a bench without renderer).
void add_panel_commands(CommandLine& panel);

}  // namespace bench
