// The flight folder's texts: a summary of the day, the phases and the
// pictures, and the pilot's clicks as the bench made them.
#include "bench/outputs/folder/flight_summary.h"

#include <cstdio>
#include <sstream>

#include "bench/core/simulated_radio.h"
#include "bench/core/unit_conversions.h"

namespace bench::folder {

// Turns the recorded flight into plain text and returns it whole, leaving the writing of files to
// the caller. Both longer texts format a line at a time into a fixed buffer and collect the lines
// in a stream. clock_text() gives the times in the summary and also in the folder's captions and
// progress line, so a change to its form shows in all of them.
std::string clock_text(std::int64_t ms) {
    // Part seconds are dropped, not rounded: 369999 ms gives 369 s and "6:09". There is no hours
    // field, so 3661000 ms reads "61:01".
    const std::int64_t seconds = ms / 1000;
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
    return text;
}

std::string flight_summary(const FlownFlight& flight, const std::vector<std::pair<std::string, KeyMoment>>& pictures,
                           bool contact_sheet, std::size_t trace_rows, std::int64_t trace_every_ms) {
    std::ostringstream out;
    const FlownScenario& s = flight.scenario;
    // One buffer for every formatted line, so each has to go to the stream before the next is
    // made.
    char line[512];
    out << "Built-in flight \"" << s.name << "\", seed " << s.seed << "\n\n";
    std::snprintf(line, sizeof line,
                  "Day: QNH %.0f hPa, %.1f degC at the ground, wind from %.0f deg at %.0f km/h,\n"
                  "     convective layer to %.0f m with w* %.1f m/s, sink between thermals %.2f m/s\n",
                  s.qnh_hpa, s.surface_temperature_c, s.wind_from_deg, s.wind_speed_kmh, s.layer_top_m,
                  s.thermal_velocity_scale_mps, s.environment_sink_mps);
    out << line;
    std::snprintf(line, sizeof line,
                  "Task: goal %.1f km from the start, MacCready %.1f m/s, release at %.0f m, radio %s MHz\n"
                  "Glider: DG300 at 411 kg (the variometer's default polar)\n\n",
                  km_of_metres(s.goal_distance_m), s.mc_setting_mps, s.release_altitude_m,
                  frequency_text(s.com_frequency_bcd).c_str());
    out << line;
    out << "Phases (panel time):\n";
    for (const PhaseSpan& span : flight.outline.phases) {
        // Finds the frame by its time, which holds while frames start at 0 and follow each other
        // every frame_ms: at 50 ms, a phase starting at 12000 ms is frame 240. The start has to
        // lie within the frames flown, as the index is not checked.
        const FlownFrame& first = flight.frames[static_cast<std::size_t>(span.start_ms / flight.frame_ms)];
        std::snprintf(line, sizeof line, "  %7s  %-16s %6.0f m  %6.1f km to the goal\n", clock_text(span.start_ms).c_str(),
                      std::string(phase_name(span.phase)).c_str(), first.altitude_m, km_of_metres(first.goal_distance_m));
        out << line;
    }
    out << "\nPictures:\n";
    for (const auto& [name, moment] : pictures) {
        std::snprintf(line, sizeof line, "  %-40s %7s  %s\n", name.c_str(), clock_text(moment.panel_time_ms).c_str(),
                      moment.label.c_str());
        out << line;
    }
    out << "\n";
    // Listed only when the sheet was drawn, so that the summary names no file the folder lacks.
    if (contact_sheet) out << "contact-sheet.png  the panel at even steps of the flight\n";
    std::snprintf(line, sizeof line,
                  "plot.png           altitude, climb and speed to fly over time\n"
                  "trace.csv          %zu rows, one every %.2f s: the flight and every needle and text\n"
                  "pilot-clicks.csv   the pilot's clicks: panel time, gauge, control, x, y\n"
                  "vario.wav          the audio variometer through the flight: beeps in climb, a low tone in sink\n",
                  trace_rows, seconds_of_ms(trace_every_ms));
    out << line;
    return out.str();
}

std::string pilot_clicks_csv(const std::vector<panel::PilotClick>& clicks) {
    std::ostringstream out;
    out << "time_s,gauge,control,x,y\n";
    char line[160];
    for (const panel::PilotClick& click : clicks) {
        // The fields follow the order of the header above. Names go in without quotes, so a gauge
        // or control name must not contain a comma.
        std::snprintf(line, sizeof line, "%.2f,%s,%s,%d,%d\n", seconds_of_ms(click.panel_time_ms),
                      std::string(click.point.gauge).c_str(), std::string(click.point.control).c_str(), click.point.x,
                      click.point.y);
        out << line;
    }
    return out.str();
}

}  // namespace bench::folder
