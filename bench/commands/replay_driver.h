// `panel replay`: a flight log flown through the five gauges, and its folder:
// panel pictures at the take-off, the strongest climb, the longest glide and
// the landing, a contact sheet, the CSV trace, the plot, and a summary that
// measures the variometer against the logger's own vario.
#pragma once

#include <iosfwd>

#include "bench/commands/replay_options.h"

namespace bench {

// Reads the log, replays it and writes the folder. Prints the lines the
// reader skipped and the progress line on `errors`, the folder's contents on
// `out`. Returns 0, or 2 on an error (a log without usable fixes, a module
// that does not load, a file that cannot be written).
int run_replay(const ReplayOptions& options, std::ostream& out, std::ostream& errors);

}  // namespace bench
