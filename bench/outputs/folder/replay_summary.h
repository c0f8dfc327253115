// The replay folder's summary.txt: the log's account (recorder, pilot,
// glider, fixes, lines skipped, where the gauges' variables came from, the
// pilot's settings), the variometer measured against the logger, and the
// folder's files.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "bench/outputs/folder/replayed_log.h"
#include "bench/outputs/folder/series_comparison.h"

namespace bench::folder {

struct ReplayReport {
    const ReplayedLog& log;
    SeriesComparison needle;               // the needle against the logged vario
    SeriesComparison raw_derivative;       // the raw altitude derivative against it
    std::vector<std::pair<std::string, ReplayMoment>> pictures;   // file name in the folder, moment
    bool contact_sheet = false;
    std::size_t trace_rows = 0;
    double trace_every_s = 0.25;
    TimeWindow plot_window;
    TimeWindow sound_window;               // the log time vario.wav covers
};

// "needle vs logged vario: correlation 0.89, RMS 0.74 m/s, best at lag +1.0 s (0.90)"; where a
// figure cannot be computed (too few samples, a series that never changes), words say why.
// `measured_name`: what the first series is, for those words ("the needle").
std::string comparison_line(const std::string& what, const SeriesComparison& comparison,
                            const std::string& measured_name = "the needle");

std::string replay_summary(const ReplayReport& report);

}  // namespace bench::folder
