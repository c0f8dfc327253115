// `panel feeds flightgear [--install-protocols [FG_ROOT]]`: where the panel's
// FlightGear protocol files are, and copying them into FlightGear's data
// folder, with the options FlightGear then starts with.
#include <memory>
#include <ostream>
#include <string>

#include "bench/commands/command_line.h"
#include "bench/core/command_errors.h"
#include "bench/sources/feeds/flightgear_protocol_files.h"

namespace bench {
namespace {

namespace flightgear = feeds::flightgear;

struct FlightGearOptions {
    CLI::Option* install = nullptr;
    std::string fg_root;
};

void show_fgfs_options(std::ostream& out) {
    out << "Start FlightGear with:\n  fgfs";
    for (const std::string& option : flightgear::fgfs_channel_options()) out << " " << option;
    out << "\nand the panel with 'panel live --feed flightgear'.\n";
}

int flightgear_command(const FlightGearOptions& options, std::ostream& out, std::ostream& errors) {
    return report_errors("panel feeds flightgear", errors, [&] {
        if (options.install->count() == 0) {
            out << "The panel's FlightGear protocol files:\n";
            for (const auto& file : flightgear::installed_protocol_files()) out << "  " << file.string() << "\n";
            out << "'panel feeds flightgear --install-protocols [FG_ROOT]' copies them into FG_ROOT/Protocol/ "
                << "(FG_ROOT now: " << flightgear::fg_root({}).string() << ").\n";
            return 0;
        }
        for (const auto& file : flightgear::install_protocol_files(flightgear::fg_root(options.fg_root))) {
            out << "installed " << file.string() << "\n";
        }
        show_fgfs_options(out);
        return 0;
    });
}

}  // namespace

void add_feeds_command(CommandLine& panel) {
    auto options = std::make_shared<FlightGearOptions>();
    // FlightGear is the one simulator that needs files of the panel's; `feeds` requires it named.
    CLI::App& command = panel.add("feeds", "what the simulators need to talk to the panel",
                                  [options](std::ostream& out, std::ostream& errors) {
                                      return flightgear_command(*options, out, errors);
                                  });
    command.require_subcommand(1, 1);
    CLI::App* flightgear_app = command.add_subcommand("flightgear", "FlightGear's protocol files for the panel");
    options->install = flightgear_app->add_option("--install-protocols", options->fg_root,
                                                  "copy them into FG_ROOT/Protocol/ (FG_ROOT: the folder given, "
                                                  "else $FG_ROOT, else Debian's " +
                                                      std::string(flightgear::debian_fg_root) + ")");
    options->install->expected(0, 1)->type_name("[FG_ROOT]");
}

}  // namespace bench
