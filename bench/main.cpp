// panel: the bench that hosts the glider instruments. Its subcommands run a
// script, render a gauge, fly the built-in flight or draw the showcase panel.
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "bench/commands/command_line.h"
#include "bench/core/command_errors.h"
#include "bench/core/descriptor_output.h"

namespace {

constexpr int standard_output_descriptor = 1;

// Runs the command and says when its output could not be written.
int run(int argc, char** argv) {
    bench::DescriptorOutput standard_output(standard_output_descriptor, bench::is_terminal(standard_output_descriptor));
    std::ostream out(&standard_output);
    // What goes to standard error follows what came before it on standard output, as with std::cout.
    std::cerr.tie(&out);
    bench::CommandLine panel;
    bench::add_panel_commands(panel);
    const int exit_code = panel.run(std::vector<std::string>(argv + 1, argv + argc), out, std::cerr);
    out.flush();
    if (const auto failure = standard_output.failure()) {
        // The output is cut short: that is no success, whatever the command did.
        std::cerr << "panel: cannot write the standard output: " << *failure << "\n";
        return exit_code == 0 ? bench::error_exit_code : exit_code;
    }
    return exit_code;
}

}  // namespace

int main(int argc, char** argv) {
#ifndef _WIN32
    // A reader that goes away (`panel fly | head -1`) fails the writes, as a
    // full disk does, instead of killing the run with its folder half written.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    const int exit_code = run(argc, argv);
    std::cerr.tie(nullptr);   // the stream it was tied to is gone
    return exit_code;
}
