// What the replay's folder is told of the log before the first frame.
#include "bench/commands/replayed_log.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "bench/commands/replay_moments.h"
#include "bench/sources/log/logged_value_bounds.h"

namespace bench {
namespace {

// Gathers what the folder is told of a log before the first frame: its title, times, phases,
// moments, notes, and the text that opens summary.txt. replayed_log() puts it together, taking the
// records and their problems from the parsed log, the flight and the replay's times from the
// source, and the moments and detail window from replay_moments. source_notes() serves twice,
// inside the account and as a list of its own. Durations are rounded to whole seconds before they
// are split, so 3725.6 s reads 1:02:06.
std::string duration_text(double seconds) {
    const long whole = std::lround(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", whole / 3600, whole / 60 % 60, whole % 60);
    return text;
}

std::string or_unknown(const std::string& text) { return text.empty() ? "(not given)" : text; }

// summary.txt's opening: the log, where the figures come from, how the pilot set the panel.
std::string log_account(const std::string& log_name, const log::IgcLog& log, const log::LogSource& source, log::VarioMode mode) {
    const log::LoggedFlight& flight = source.flight();
    std::ostringstream out;
    char line[512];
    out << "Flight log " << log_name << " replayed on the panel\n\n";
    out << "Date " << or_unknown(log.date) << ", pilot " << or_unknown(log.pilot) << ", glider " << or_unknown(log.glider_type)
        << " " << log.glider_id << "\nRecorder: " << or_unknown(log.recorder) << "\n";
    // The count is of the log's fix records, while the times are the flight's, which can leave
    // some fixes out. `line` is reused below, so each text is written to `out` before the next one
    // is formatted.
    std::snprintf(line, sizeof line, "Fixes: %zu from %s to %s UTC%s; %zu with a bad validity flag (no GNSS fix)\n",
                  log.fixes.size(), folder::utc_text(flight.first_s()).c_str(), folder::utc_text(flight.last_s()).c_str(),
                  log.midnights_crossed() > 0 ? " (past midnight)" : "", flight.invalid_fixes());
    out << line;
    out << "Extensions:";
    if (log.extensions.empty()) out << " none";
    // An extension TAS of 3 digits with scale 0.1 and unit km/h reads "TAS (3 digits, 0.1 km/h)";
    // without a unit the scale is left out too.
    for (const log::IgcExtension& extension : log.extensions) {
        out << " " << extension.code << " (" << extension.width() << " digits";
        if (!extension.unit.empty()) {
            std::snprintf(line, sizeof line, ", %g %s", extension.scale, extension.unit.c_str());
            out << line;
        }
        out << ")";
    }
    out << "\n";
    out << "Lines skipped: " << log.problem_count << "\n";
    for (const log::IgcProblem& problem : log.problems) out << "  line " << problem.line << ": " << problem.message << "\n";
    // The count can exceed the problems kept: with 25 counted and 20 kept, 20 are listed and "5
    // more" follows. The test also keeps the unsigned subtraction from wrapping.
    if (log.problem_count > log.problems.size()) out << "  ... and " << log.problem_count - log.problems.size() << " more\n";
    if (log.cut) {
        out << "Flight cut at line " << log.cut->line << ": " << log.cut->message << " (" << log.cut->fixes_left_out
            << " fix records)\n";
    }

    // A log cut off in flight has no landing: it ends in the air, and says so with the height it ends at.
    char landing[96];
    // Needs at least one fix in the flight, as the height is the last fix's.
    if (flight.ends_in_the_air()) {
        std::snprintf(landing, sizeof landing, "the log ends in the air at %s UTC (%.0f m)", folder::utc_text(flight.last_s()).c_str(),
                      flight.fixes().back().altitude_m);
    } else {
        std::snprintf(landing, sizeof landing, "landing %s UTC", folder::utc_text(flight.landing_s()).c_str());
    }
    // The time in the air is the flight's, from take-off to landing, but the replayed stretch is
    // the source's and can differ from it. The source's end is in its own milliseconds, so
    // log_time_s() turns it into log time first.
    std::snprintf(line, sizeof line, "\nTake-off %s UTC, %s, %s in the air; replayed from %s to %s UTC\n",
                  folder::utc_text(flight.takeoff_s()).c_str(), landing, duration_text(flight.landing_s() - flight.takeoff_s()).c_str(),
                  folder::utc_text(source.start_s()).c_str(), folder::utc_text(source.log_time_s(source.end_ms())).c_str());
    out << line;
    for (const std::string& note : source_notes(flight)) out << note << "\n";
    out << "Vertical speed: the slope of the altitude over 2 s either side of each fix, interpolated between fixes.\n";
    // Three cases: pressure altitude with a known field elevation gives the setting, pressure
    // altitude without one says the altimeter was left alone, and GNSS altitude writes no
    // altimeter line. The elevation is dereferenced only where it was tested.
    if (flight.field_elevation_m() && flight.altitude_source() == log::AltitudeSource::pressure) {
        std::snprintf(line, sizeof line,
                      "Altimeter: set to the field's elevation, %.0f m from the GNSS fixes before take-off (setting "
                      "%.0f hPa)\n",
                      *flight.field_elevation_m(), source.altimeter_setting_hpa());
        out << line;
    } else if (flight.altitude_source() == log::AltitudeSource::pressure) {
        out << "Altimeter: left at 1013 hPa, showing pressure altitude: no valid GNSS fix before take-off gives the "
               "field's elevation\n";
    }
    std::snprintf(line, sizeof line, "Variometer: switched on at %s UTC, %s\n",
                  folder::utc_text(source.log_time_s(source.power_on_ms())).c_str(),
                  mode == log::VarioMode::vario ? "mode switch to vario indication (the needle shows total-energy climb)"
                                                  : "mode switch left at automatic (climb or speed to fly by airspeed)");
    out << line;
    return out.str();
}

}  // namespace

// The notes come in a fixed order: the airspeed's source, the altitude's source, then what was
// left out, a line for each kind whose count is not zero.
std::vector<std::string> source_notes(const log::LoggedFlight& flight) {
    std::vector<std::string> notes;
    // There is no default case: an airspeed source added to the enum needs a note of its own here,
    // or the notes will not mention the airspeed.
    switch (flight.airspeed_source()) {
        case log::AirspeedSource::indicated: notes.push_back("Airspeed: the logged indicated airspeed (IAS)."); break;
        case log::AirspeedSource::true_airspeed:
            notes.push_back(std::string("Airspeed: the logged true airspeed (TAS), made indicated with the air density at "
                                        "the pressure altitude and ") +
                            (flight.has_outside_temperature() ? "the logged temperature (OAT)." : "a standard temperature."));
            break;
        case log::AirspeedSource::ground_speed:
            notes.push_back("Airspeed: the ground speed from the fixes, as the log has no airspeed: total-energy "
                            "compensation is then not meaningful (wind and turns change the ground speed, not the energy).");
            break;
    }
    notes.push_back(flight.altitude_source() == log::AltitudeSource::pressure
                        ? "Altitude and vertical speed: from the pressure altitude."
                        : "Altitude and vertical speed: from the GNSS altitude, as the log has no pressure altitude.");
    // Told only when the altitude comes from GNSS; with pressure altitude the count is not
    // mentioned.
    if (flight.altitude_source() == log::AltitudeSource::gnss && flight.fixes_left_out() > 0) {
        notes.push_back(std::to_string(flight.fixes_left_out()) + " fixes without a valid GNSS fix left out.");
    }
    // Logged values no flight can have: what was done about them.
    const log::ValuesOutOfBounds& bad = flight.out_of_bounds();
    // One buffer serves all the notes below, as push_back makes a string of its own from it each
    // time. A longer text would be cut at 299 characters.
    char text[300];
    if (bad.altitudes > 0) {
        std::snprintf(text, sizeof text, "%zu fixes with an altitude outside %.0f to %.0f m left out.", bad.altitudes,
                      log::altitude_bounds_m.low, log::altitude_bounds_m.high);
        notes.push_back(text);
    }
    if (bad.airspeeds > 0) {
        // The limits are printed from the named bounds, so the text follows when they change.
        std::snprintf(text, sizeof text, "%zu logged airspeeds outside %.0f to %.0f km/h left out; the last good one holds.",
                      bad.airspeeds, log::airspeed_bounds_kmh.low, log::airspeed_bounds_kmh.high);
        notes.push_back(text);
    }
    if (bad.temperatures > 0) {
        std::snprintf(text, sizeof text,
                      "%zu logged temperatures outside %.0f to %.0f degC left out; the standard atmosphere's "
                      "temperature at the altitude stands in.",
                      bad.temperatures, log::outside_temperature_bounds_c.low, log::outside_temperature_bounds_c.high);
        notes.push_back(text);
    }
    if (bad.varios > 0) {
        // The plus flag prints a sign on both limits, so bounds of -5 and 5 would read "-5 to +5".
        std::snprintf(text, sizeof text, "%zu logged vario values outside %+.0f to %+.0f m/s left out of the comparison.",
                      bad.varios, log::logged_vario_bounds_mps.low, log::logged_vario_bounds_mps.high);
        notes.push_back(text);
    }
    return notes;
}

folder::ReplayedLog replayed_log(const std::filesystem::path& log_file, const log::IgcLog& log, const log::LogSource& source, log::VarioMode mode) {
    const log::LoggedFlight& flight = source.flight();
    // The title has the file's name only, while the account gets the path as it was given. The
    // initializers must keep the order in which ReplayedLog declares its members, or this does not
    // compile.
    return {.title = "Flight log " + log_file.filename().string() + (log.date.empty() ? "" : " of " + log.date),
            .start_s = source.start_s(),
            .end_ms = source.end_ms(),
            .phases = flight.phases(),
            .flight = {flight.takeoff_s(), flight.landing_s()},
            .detail = detail_window(flight),
            .moments = replay_moments(flight),
            .notes = source_notes(flight),
            .has_logged_vario = flight.has_logged_vario(),
            .ends_in_the_air = flight.ends_in_the_air(),
            .account = log_account(log_file.string(), log, source, mode)};
}

}  // namespace bench
