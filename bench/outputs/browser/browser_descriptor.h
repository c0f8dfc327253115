// The panel in web browsers in the output registry: `--serve` with its
// `--key` and `--max-viewers`, the browser panel and its server made from them.
#pragma once

#include "bench/outputs/output_descriptor.h"

namespace bench::browser {

extern const outputs::OutputDescriptor browser_descriptor;

// Whether `command`'s line gives --serve, --key or --max-viewers (the
// browsers' options, added by the descriptor's options).
bool serving_asked(const CLI::App& command);

// --listen for a command that has no feed to take it: where --serve listens.
CLI::Option* add_serve_listen_option(CLI::App& command, outputs::SharedOutputOptions& shared);

}  // namespace bench::browser
