// A live session put together from the command line's choices: a source,
// the outputs asked for (output_choices.h), run until it ends, with its
// errors reported as the bench reports them (a line, exit code 2).
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>

#include "bench/loop/live_session.h"
#include "bench/loop/live_source.h"
#include "bench/outputs/output_choices.h"

namespace bench {

struct LiveRunOptions {
    LiveRunOptions(std::span<const outputs::OutputDescriptor* const> registry, std::string command_name)
        : command(std::move(command_name)), outputs(registry) {}
    std::string command;                // how the lines it prints name the command: "panel live"
    loop::LiveOptions loop;                   // frame rate, speed, seconds
    outputs::OutputChoices outputs;
    // The source writes a file of its own (a feed's recording): a session
    // that shows nothing still runs for it.
    bool source_writes_file = false;
};

// Makes the source. Throws std::runtime_error (bad input, a feed that cannot
// open) with a message for the user.
using SourceMaker = std::function<std::unique_ptr<loop::LiveSource>()>;

// Runs the session; prints a line on how it went on `out` (and what its
// outputs print first: the addresses to open in a browser), warnings (no
// sound device) on `errors`. Returns 0, or 2 with one line on `errors` when
// it cannot run (no display, a file that cannot be written, a module that
// does not load, nothing asked for that would take the frames of a session
// that does not end by itself).
int run_live_panel(const SourceMaker& make_source, const LiveRunOptions& options, std::ostream& out,
                   std::ostream& errors);

}  // namespace bench
