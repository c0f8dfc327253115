// Writing the replay's summary text.
#include "bench/outputs/folder/replay_summary.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "bench/sources/log/logged_value_bounds.h"

namespace bench::replay {
namespace {

std::string duration_text(double seconds) {
    const long whole = std::lround(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", whole / 3600, whole / 60 % 60, whole % 60);
    return text;
}

std::string or_unknown(const std::string& text) { return text.empty() ? "(not given)" : text; }

}  // namespace

std::vector<std::string> source_notes(const LoggedFlight& flight) {
    std::vector<std::string> notes;
    switch (flight.airspeed_source()) {
        case AirspeedSource::indicated: notes.push_back("Airspeed: the logged indicated airspeed (IAS)."); break;
        case AirspeedSource::true_airspeed:
            notes.push_back(std::string("Airspeed: the logged true airspeed (TAS), made indicated with the air density at "
                                        "the pressure altitude and ") +
                            (flight.has_outside_temperature() ? "the logged temperature (OAT)." : "a standard temperature."));
            break;
        case AirspeedSource::ground_speed:
            notes.push_back("Airspeed: the ground speed from the fixes, as the log has no airspeed: total-energy "
                            "compensation is then not meaningful (wind and turns change the ground speed, not the energy).");
            break;
    }
    notes.push_back(flight.altitude_source() == AltitudeSource::pressure
                        ? "Altitude and vertical speed: from the pressure altitude."
                        : "Altitude and vertical speed: from the GNSS altitude, as the log has no pressure altitude.");
    if (flight.altitude_source() == AltitudeSource::gnss && flight.fixes_left_out() > 0) {
        notes.push_back(std::to_string(flight.fixes_left_out()) + " fixes without a valid GNSS fix left out.");
    }
    // Logged values no flight can have: what was done about them.
    const ValuesOutOfBounds& bad = flight.out_of_bounds();
    char text[300];
    if (bad.altitudes > 0) {
        std::snprintf(text, sizeof text, "%zu fixes with an altitude outside %.0f to %.0f m left out.", bad.altitudes,
                      altitude_bounds_m.low, altitude_bounds_m.high);
        notes.push_back(text);
    }
    if (bad.airspeeds > 0) {
        std::snprintf(text, sizeof text, "%zu logged airspeeds outside %.0f to %.0f km/h left out; the last good one holds.",
                      bad.airspeeds, airspeed_bounds_kmh.low, airspeed_bounds_kmh.high);
        notes.push_back(text);
    }
    if (bad.temperatures > 0) {
        std::snprintf(text, sizeof text,
                      "%zu logged temperatures outside %.0f to %.0f degC left out; the standard atmosphere's "
                      "temperature at the altitude stands in.",
                      bad.temperatures, outside_temperature_bounds_c.low, outside_temperature_bounds_c.high);
        notes.push_back(text);
    }
    if (bad.varios > 0) {
        std::snprintf(text, sizeof text, "%zu logged vario values outside %+.0f to %+.0f m/s left out of the comparison.",
                      bad.varios, logged_vario_bounds_mps.low, logged_vario_bounds_mps.high);
        notes.push_back(text);
    }
    return notes;
}

std::string comparison_line(const std::string& what, const SeriesComparison& comparison,
                            const std::string& measured_name) {
    char text[300];
    if (comparison.samples < 2) {
        std::snprintf(text, sizeof text, "%s not computed: %zu airborne samples where both are known, at least 2 needed",
                      what.c_str(), comparison.samples);
        return text;
    }
    if (std::isnan(comparison.correlation)) {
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
    const IgcLog& log = report.log;
    const LoggedFlight& flight = report.flight;
    std::ostringstream out;
    char line[512];
    out << "Flight log " << report.log_name << " replayed on the panel\n\n";
    out << "Date " << or_unknown(log.date) << ", pilot " << or_unknown(log.pilot) << ", glider " << or_unknown(log.glider_type)
        << " " << log.glider_id << "\nRecorder: " << or_unknown(log.recorder) << "\n";
    std::snprintf(line, sizeof line, "Fixes: %zu from %s to %s UTC%s; %zu with a bad validity flag (no GNSS fix)\n",
                  log.fixes.size(), utc_text(flight.first_s()).c_str(), utc_text(flight.last_s()).c_str(),
                  log.midnights_crossed() > 0 ? " (past midnight)" : "", flight.invalid_fixes());
    out << line;
    out << "Extensions:";
    if (log.extensions.empty()) out << " none";
    for (const IgcExtension& extension : log.extensions) {
        out << " " << extension.code << " (" << extension.width() << " digits";
        if (!extension.unit.empty()) {
            std::snprintf(line, sizeof line, ", %g %s", extension.scale, extension.unit.c_str());
            out << line;
        }
        out << ")";
    }
    out << "\n";
    out << "Lines skipped: " << log.problem_count << "\n";
    for (const IgcProblem& problem : log.problems) out << "  line " << problem.line << ": " << problem.message << "\n";
    if (log.problem_count > log.problems.size()) out << "  ... and " << log.problem_count - log.problems.size() << " more\n";
    if (log.cut) {
        out << "Flight cut at line " << log.cut->line << ": " << log.cut->message << " (" << log.cut->fixes_left_out
            << " fix records)\n";
    }

    std::snprintf(line, sizeof line, "\nTake-off %s UTC, landing %s UTC, %s in the air; replayed from %s to %s UTC\n",
                  utc_text(flight.takeoff_s()).c_str(), utc_text(flight.landing_s()).c_str(),
                  duration_text(flight.landing_s() - flight.takeoff_s()).c_str(), utc_text(report.source.start_s()).c_str(),
                  utc_text(report.source.log_time_s(report.source.end_ms())).c_str());
    out << line;
    for (const std::string& note : source_notes(flight)) out << note << "\n";
    out << "Vertical speed: the slope of the altitude over 2 s either side of each fix, interpolated between fixes.\n";
    if (flight.field_elevation_m() && flight.altitude_source() == AltitudeSource::pressure) {
        std::snprintf(line, sizeof line,
                      "Altimeter: set to the field's elevation, %.0f m from the GNSS fixes before take-off (setting "
                      "%.0f hPa)\n",
                      *flight.field_elevation_m(), report.source.altimeter_setting_hpa());
        out << line;
    } else if (flight.altitude_source() == AltitudeSource::pressure) {
        out << "Altimeter: left at 1013 hPa, showing pressure altitude: no valid GNSS fix before take-off gives the "
               "field's elevation\n";
    }
    std::snprintf(line, sizeof line, "Variometer: switched on at %s UTC, %s\n",
                  utc_text(report.source.log_time_s(report.source.power_on_ms())).c_str(),
                  report.mode == VarioMode::vario ? "mode switch to vario indication (the needle shows total-energy climb)"
                                                  : "mode switch left at automatic (climb or speed to fly by airspeed)");
    out << line;

    out << "\nThe variometer against the logger, take-off to landing, sampled every " << report.trace_every_s << " s:\n";
    if (flight.has_logged_vario()) {
        out << "  " << comparison_line("needle vs logged vario (VAT):   ", report.needle) << "\n";
        out << "  " << comparison_line("raw altitude derivative vs VAT: ", report.raw_derivative, "the raw derivative") << "\n";
        out << "  (positive lag: the first follows the logged vario that much later; " << report.needle.samples
            << " samples)\n";
    } else {
        out << "  the log has no vario extension (VAT) to compare with\n";
    }

    out << "\nPictures:\n";
    for (const auto& [name, moment] : report.pictures) {
        std::snprintf(line, sizeof line, "  %-44s %s UTC  %s\n", name.c_str(), utc_text(moment.log_time_s).c_str(),
                      moment.label.c_str());
        out << line;
    }
    out << "\n";
    if (report.contact_sheet) out << "contact-sheet.png  the panel at even steps of the replay\n";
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

}  // namespace bench::replay
