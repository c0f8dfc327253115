// panel: the bench that hosts the glider instruments. Subcommands run a
// script, render a gauge, or fly the built-in flight.
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "bench/commands.h"
#include "bench/script/script_runner.h"

namespace {

constexpr std::string_view usage = R"(panel: the bench for the glider panel's gauge modules

usage:
  panel script FILE                       run a panel script ('-' reads standard input)
  panel render NAME [--state SCRIPT] --out FILE
                                          draw one gauge (after SCRIPT's lines, if given) to a PNG
  panel fly [--seed N] [--scenario NAME] [--out DIR]
                                          fly the built-in glider flight and write its pictures,
                                          trace and plot into DIR
  panel showcase [--out FILE]             the five gauges on one panel in a thermal climb
  panel help | --help                     this text; 'panel script --help' explains scripts

Modules are found beside the panel binary in modules/ (or in $PANEL_MODULE_DIR).
)";

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "help" || args[0] == "--help" || args[0] == "-h") {
        std::cout << usage;
        return args.empty() ? 2 : 0;
    }
    const std::string& command = args[0];
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (command == "script") {
        if (rest.size() == 1 && (rest[0] == "--help" || rest[0] == "-h")) {
            std::cout << bench::ScriptRunner::help();
            return 0;
        }
        if (rest.size() != 1) {
            std::cerr << "usage: panel script FILE   ('panel script --help' explains scripts)\n";
            return 2;
        }
        return bench::run_script_file(rest[0], std::cout, std::cerr, bench::picture_writer());
    }
    if (command == "render") return bench::render_command(rest);
    if (command == "fly") return bench::fly_command(rest);
    if (command == "showcase") return bench::showcase_command(rest);
    std::cerr << "panel: unknown command '" << command << "'\n" << usage;
    return 2;
}
