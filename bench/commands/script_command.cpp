// `panel script FILE`: runs a panel script and prints its JSON lines; the
// help lists the script's commands from the runner's own table.
#include <memory>

#include "bench/commands/command_line.h"
#include "bench/commands/picture_writer.h"
#include "bench/script/script_runner.h"

namespace bench {

void add_script_command(CommandLine& panel) {
    auto file = std::make_shared<std::string>();
    CLI::App& script = panel.add("script", "run a panel script, print JSON lines",
                                 [file](std::ostream& out, std::ostream& errors) {
                                     return run_script_file(*file, out, errors, picture_writer());
                                 });
    script.add_option("FILE", *file, "the script ('-' reads standard input)")->required();
    script.footer(ScriptRunner::help());
}

}  // namespace bench
