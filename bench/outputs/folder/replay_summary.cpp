// Writing the replay's summary text.
#include "bench/outputs/folder/replay_summary.h"

#include <cmath>
#include <cstdio>
#include <sstream>


namespace bench::folder {

// Turns the figures of a finished replay into the text of summary.txt; nothing is computed here
// except the wording. `replay_summary` puts the log's own account first, then the comparison with
// the logger's vario, then the pictures and the other files. `comparison_line` words one
// comparison and chooses between three sentences, so that a NaN is never printed as a figure. It
// tests the sample count first, because with fewer than two pairs the RMS difference is NaN as
// well as the correlation.
std::string comparison_line(const std::string& what, const SeriesComparison& comparison,
                            const std::string& measured_name) {
    char text[300];
    if (comparison.samples < 2) {
        std::snprintf(text, sizeof text, "%s not computed: %zu airborne samples where both are known, at least 2 needed",
                      what.c_str(), comparison.samples);
        return text;
    }
    if (std::isnan(comparison.correlation)) {
        // The RMS difference still has a meaning when a series is constant, so it is given and
        // only the correlation is explained away. If both series are constant, the logged vario is
        // the one named.
        const std::string constant = !comparison.reference_varies ? "the logged vario" : measured_name;
        std::snprintf(text, sizeof text, "%s RMS difference %.2f m/s; no correlation: %s stays the same throughout",
                      what.c_str(), comparison.rms_difference, constant.c_str());
        return text;
    }
    std::snprintf(text, sizeof text, "%s correlation %.2f, RMS difference %.2f m/s; best at lag %+.2f s (correlation %.2f)",
                  what.c_str(), comparison.correlation, comparison.rms_difference, comparison.best_lag_s,
                  comparison.best_correlation);
    return text;
}

std::string replay_summary(const ReplayReport& report) {
    const ReplayedLog& log = report.log;
    std::ostringstream out;
    char line[512];
    out << log.account;
    out << "\nThe variometer against the logger, take-off to " << (log.ends_in_the_air ? "the log's end" : "landing")
        << ", sampled every " << report.trace_every_s << " s:\n";
    // Without a logged vario the two comparisons in the report are not read at all.
    if (log.has_logged_vario) {
        out << "  " << comparison_line("needle vs logged vario (VAT):   ", report.needle) << "\n";
        out << "  " << comparison_line("raw altitude derivative vs VAT: ", report.raw_derivative, "the raw derivative") << "\n";
        // The sample count is the needle's; the raw derivative's own count appears only when it is
        // too small to compare.
        out << "  (positive lag: the first follows the logged vario that much later; " << report.needle.samples
            << " samples)\n";
    } else {
        out << "  the log has no vario extension (VAT) to compare with\n";
    }

    out << "\nPictures:\n";
    for (const auto& [name, moment] : report.pictures) {
        // Names are padded to 44 characters to line up the times; a longer name pushes its line to
        // the right. The temporary strings behind `c_str()` live just until this call ends.
        std::snprintf(line, sizeof line, "  %-44s %s UTC  %s\n", name.c_str(), utc_text(moment.log_time_s).c_str(),
                      moment.label.c_str());
        out << line;
    }
    out << "\n";
    if (report.contact_sheet) out << "contact-sheet.png  the panel at even steps of the replay\n";
    // The whole block is formatted in one go, about 420 characters of the buffer's 512. `snprintf`
    // cuts off what does not fit without a word, so longer descriptions need a larger `line`.
    std::snprintf(line, sizeof line,
                  "plot.png           altitude over the flight; logged vario, needle and raw derivative, and airspeed, "
                  "from %s to %s UTC\n"
                  "trace.csv          %zu rows, one every %.2f s: what the gauges were fed and every needle and text\n"
                  "vario.wav          the audio variometer from %s to %s UTC, the plot's window (the whole flight\n"
                  "                   would take some 60 MB an hour): beeps in climb, a low tone in sink\n",
                  utc_text(report.plot_window.start_s).c_str(), utc_text(report.plot_window.end_s).c_str(),
                  report.trace_rows, report.trace_every_s, utc_text(report.sound_window.start_s).c_str(),
                  utc_text(report.sound_window.end_s).c_str());
    out << line;
    return out.str();
}

}  // namespace bench::folder
