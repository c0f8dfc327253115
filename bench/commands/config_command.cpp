// `panel config`: the settings panel live would run with and where each
// came from; --init writes a commented settings file with the defaults.
#include <filesystem>
#include <memory>
#include <ostream>
#include <stdexcept>

#include "bench/commands/command_line.h"
#include "bench/commands/live_command_options.h"
#include "bench/core/atomic_file.h"
#include "bench/core/command_errors.h"
#include "bench/settings/settings_texts.h"

namespace bench {
namespace {

// Runs the config subcommand in one of three ways: print the table of keys, write a settings file,
// or show the settings in force. Parsing fills one options object, which holds the live command's
// options beside this command's flags, and the action reads it afterwards. Failures travel as
// exceptions up to the report_errors call around run_config.
struct ConfigCommandOptions {
    LiveCommandOptions live;
    bool init = false;
    bool force = false;
    bool markdown = false;
};

// Writes the commented defaults where the settings file is read from.
void write_settings_file(const ConfigCommandOptions& options, std::ostream& out) {
    // A file named with --config wins over the usual place, and is then both the file checked for
    // and the file written.
    const std::optional<std::filesystem::path> path = options.live.config ? options.live.config : settings::usual_settings_path();
    if (!path) throw std::runtime_error("neither XDG_CONFIG_HOME nor HOME is set: --config FILE says where to write");
    std::error_code error;
    // With an error code exists does not throw: a path that cannot be examined counts as absent
    // and goes on to the steps below.
    if (std::filesystem::exists(*path, error) && !options.force) {
        throw std::runtime_error(path->string() + ": a settings file is there already (--force writes over it)");
    }
    // A bare name such as panel.toml has an empty parent path, and there is no folder to make.
    // Folders that exist already are no error.
    if (path->has_parent_path()) {
        std::filesystem::create_directories(path->parent_path(), error);
        if (error) throw FileWriteError(path->parent_path().string() + ": cannot make the folder: " + error.message());
    }
    AtomicFile file(*path);
    file.write(settings::commented_settings_text(options.live.sections));
    // The line on out comes after the commit, so an exception from writing or committing leaves no
    // claim of success.
    file.commit();
    out << "panel config: wrote " << path->string() << "\n";
}

// The order of the tests decides between flags given together: --markdown with --init prints the
// table and writes nothing. --force alone changes nothing, since only write_settings_file looks at
// it.
int run_config(const ConfigCommandOptions& options, std::ostream& out) {
    if (options.markdown) {
        out << settings::keys_table_markdown(options.live.sections);
        return 0;
    }
    if (options.init) {
        write_settings_file(options, out);
        return 0;
    }
    const SettingsRead read = read_settings(options.live.config, options.live.sections);
    // Both references point into read, which must therefore stay alive until the last line is
    // printed.
    const std::optional<settings::SettingsFile>& file = read.file;
    const std::vector<settings::SettingInForce>& settings = read.settings;
    if (file) {
        out << "# settings file: " << file->path.string() << "\n";
    } else if (const auto usual = settings::usual_settings_path()) {
        out << "# no settings file (" << usual->string() << " is not there): the defaults\n";
    } else {
        out << "# no settings file (neither XDG_CONFIG_HOME nor HOME is set): the defaults\n";
    }
    out << settings::settings_in_force_text(settings, options.live.run.outputs.shared().layouts);
    return 0;
}

}  // namespace

void add_config_command(CommandLine& panel) {
    // Shared because the options outlive this function: CLI11 stores parsed values into them
    // later, and the action reads them after that. The copy of the pointer in the lambda keeps
    // them alive for as long as the command line holds the action.
    auto options = std::make_shared<ConfigCommandOptions>();
    CLI::App& command = panel.add("config", "the settings panel live runs with and where each comes from; --init writes a settings file",
                                  [options](std::ostream& out, std::ostream& errors) {
                                      return report_errors("panel config", errors, [&] { return run_config(*options, out); });
                                  });
    command.add_flag("--init", options->init,
                     "write a settings file with every key at its default, commented out, where the settings are read "
                     "(or to --config FILE)");
    command.add_flag("--force", options->force, "with --init: write over a settings file that is there");
    command.add_flag("--markdown", options->markdown, "print every key of the settings file as a Markdown table");
    // Fills the same live member that run_config reads, which is how --config and the other live
    // options reach both the listing and --init.
    add_live_command_options(command, options->live);
    command.footer("The settings file is read from $XDG_CONFIG_HOME/glider-panel/panel.toml, else\n"
                   "~/.config/glider-panel/panel.toml, or the file --config names. Its keys are panel live's\n"
                   "options without their dashes, in sections ([panel], [window], ...); [layouts.NAME] places\n"
                   "the instruments for --layout NAME. panel config takes panel live's options too, and shows\n"
                   "what they would change.");
}

}  // namespace bench
