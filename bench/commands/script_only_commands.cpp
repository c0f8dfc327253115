// The subcommands of a bench built without its renderer (the Windows bench):
// scripts only. A script's `png` line is passed over with a note, so that a
// script runs here as on the full bench.
#include <iostream>

#include "bench/commands/command_line.h"
#include "bench/commands/picture_writer.h"

namespace bench {

PictureWriter picture_writer() {
    return [](const GaugeView&, const std::filesystem::path& file) {
        std::cerr << file.string() << ": not written: this bench draws no pictures\n";
    };
}

void add_panel_commands(CommandLine& panel) { add_script_command(panel); }

}  // namespace bench
