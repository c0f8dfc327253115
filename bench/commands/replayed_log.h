// What the replay's folder is told of the log before the first frame (the
// log's moments, phases and windows, the lines its summary and plot say
// about it), from the log, its flight and the replay's pilot.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "bench/outputs/folder/replayed_log.h"
#include "bench/sources/log/igc_log.h"
#include "bench/sources/log/log_source.h"

namespace bench {

// `log_file`: the log's file, as the command was given it.
folder::ReplayedLog replayed_log(const std::filesystem::path& log_file, const log::IgcLog& log, const log::LogSource& source, log::VarioMode mode);

// Where the airspeed and the altitude come from, in a line each, as the plot and the summary say it.
std::vector<std::string> source_notes(const log::LoggedFlight& flight);

}  // namespace bench
