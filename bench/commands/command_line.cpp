// Reading the panel's arguments with CLI11 and running the command they name.
#include "bench/commands/command_line.h"

#include <algorithm>
#include <ostream>

namespace bench {

constexpr int bad_arguments_exit_code = 2;

CommandLine::CommandLine() : panel_("the bench for the glider panel's gauge modules", "panel") {
    panel_.footer("Modules are found beside the panel binary in modules/ (or in $PANEL_MODULE_DIR).\n"
                  "'panel COMMAND --help' explains a command.");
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
    } catch (const CLI::ParseError& error) {
        const std::vector<CLI::App*> chosen = panel_.get_subcommands();
        const std::string command = chosen.empty() ? "panel" : "panel " + chosen.front()->get_name();
        errors << command << ": " << error.what() << "\n"
               << "('" << command << " --help' lists what it takes)\n";
        return bad_arguments_exit_code;
    }
    for (const auto& [command, action] : commands_) {
        if (command->parsed()) return action(out, errors);
    }
    out << panel_.help();
    return bad_arguments_exit_code;
}

}  // namespace bench
