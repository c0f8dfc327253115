// panel: the bench that hosts the glider instruments. Its subcommands run a
// script, render a gauge, fly the built-in flight or draw the showcase panel.
#include <iostream>
#include <string>
#include <vector>

#include "bench/commands/command_line.h"

int main(int argc, char** argv) {
    bench::CommandLine panel;
    bench::add_panel_commands(panel);
    return panel.run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
