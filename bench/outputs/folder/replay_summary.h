// The replay folder's summary.txt: the log (recorder, pilot, glider, fixes,
// lines skipped), where the gauges' variables came from, the pilot's
// settings, the variometer measured against the logger, and the folder's files.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "bench/sources/log/igc_log.h"
#include "bench/sources/log/log_source.h"
#include "bench/sources/log/logged_flight.h"
#include "bench/outputs/folder/replay_moments.h"
#include "bench/outputs/folder/series_comparison.h"

namespace bench::replay {

struct ReplayReport {
    std::string log_name;
    const IgcLog& log;
    const LoggedFlight& flight;
    const LogSource& source;
    VarioMode mode;
    SeriesComparison needle;               // the needle against the logged vario
    SeriesComparison raw_derivative;       // the raw altitude derivative against it
    std::vector<std::pair<std::string, ReplayMoment>> pictures;   // file name in the folder, moment
    bool contact_sheet = false;
    std::size_t trace_rows = 0;
    double trace_every_s = 0.25;
    TimeWindow plot_window;
    TimeWindow sound_window;               // the log time vario.wav covers
};

// Where the airspeed and the altitude come from, in a line each, as the plot and the summary say it.
std::vector<std::string> source_notes(const LoggedFlight& flight);

// "needle vs logged vario: correlation 0.89, RMS 0.74 m/s, best at lag +1.0 s (0.90)"; where a
// figure cannot be computed (too few samples, a series that never changes), words say why.
// `measured_name`: what the first series is, for those words ("the needle").
std::string comparison_line(const std::string& what, const SeriesComparison& comparison,
                            const std::string& measured_name = "the needle");

std::string replay_summary(const ReplayReport& report);

}  // namespace bench::replay
