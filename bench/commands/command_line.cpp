// Reading the panel's arguments with CLI11 and running the command they name.
#include "bench/commands/command_line.h"

#include <algorithm>
#include <ostream>

#include "bench/core/install_layout.h"
#include "bench/core/interrupt_request.h"

#ifndef PANEL_VERSION
#error "PANEL_VERSION: the project's version, set by the build"
#endif

namespace bench {

constexpr int bad_arguments_exit_code = 2;

CommandLine::CommandLine() : panel_("the bench for the glider panel's gauge modules", "panel") {
    panel_.footer("A module named without a path is looked up in $PANEL_MODULE_DIR when it is set, then beside\n"
                  "the panel binary: in ../lib/.../glider-panel where it is installed, in modules/ in a build\n"
                  "folder. 'panel --version' lists the folders; 'panel COMMAND --help' explains a command.\n"
                  "\n"
                  "Exit status:\n"
                  "  0    done\n"
                  "  2    a bad option or input, a file or the standard output that could not be written\n"
                  "  130  stopped by Ctrl-C (SIGINT); 143 by SIGTERM; 129 by SIGHUP (the terminal closed)");
    panel_.set_version_flag("--version", [] { return "panel " PANEL_VERSION "\n" + module_folders_text(); },
                            "Print the version and where modules are looked up, and exit");
    panel_.require_subcommand(0, 1);
    // Options start with '-' everywhere: on Windows too a path such as
    // "/scripts/climb.panel" is an argument, not an option.
    panel_.allow_windows_style_options(false);
}

CLI::App& CommandLine::add(const std::string& name, const std::string& description, CommandAction action) {
    CLI::App* command = panel_.add_subcommand(name, description);
    command->footer("");  // the panel's footer is about the panel, not this command
    commands_.emplace_back(command, std::move(action));
    return *command;
}

int CommandLine::run(std::vector<std::string> args, std::ostream& out, std::ostream& errors) {
    // `panel help [COMMAND]` is `panel [COMMAND] --help`.
    if (!args.empty() && args.front() == "help") {
        args.erase(args.begin());
        args.push_back("--help");
    }
    const bool names_a_command = !args.empty() && !args.front().starts_with('-');
    if (names_a_command && std::none_of(commands_.begin(), commands_.end(), [&](const auto& command) {
            return command.first->get_name() == args.front();
        })) {
        errors << "panel: unknown command '" << args.front() << "'\n('panel --help' lists the commands)\n";
        return bad_arguments_exit_code;
    }
    std::reverse(args.begin(), args.end());  // CLI11 takes the arguments last first
    try {
        panel_.parse(args);
    } catch (const CLI::CallForHelp& help) {
        return panel_.exit(help, out, errors);
    } catch (const CLI::CallForVersion& version) {
        out << version.what();
        return 0;
    } catch (const CLI::ParseError& error) {
        const std::vector<CLI::App*> chosen = panel_.get_subcommands();
        const std::string command = chosen.empty() ? "panel" : "panel " + chosen.front()->get_name();
        errors << command << ": " << error.what() << "\n"
               << "('" << command << " --help' lists what it takes)\n";
        return bad_arguments_exit_code;
    }
    // Ctrl-C and SIGTERM set a flag that every command's work polls, to stop
    // cleanly: a live session writes what it has, a folder is left as it was.
    const InterruptRequest signals;
    for (const auto& [command, action] : commands_) {
        if (command->parsed()) return action(out, errors);
    }
    out << panel_.help();
    return bad_arguments_exit_code;
}

}  // namespace bench
