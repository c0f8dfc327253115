// Replaying the log on the panel and writing its folder.
#include "bench/replay/replay_driver.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <stdexcept>

#include "bench/audio/vario_sound_track.h"
#include "bench/audio/wav_file.h"
#include "bench/core/folder_write.h"
#include "bench/core/interrupt_request.h"
#include "bench/core/progress_line.h"
#include "bench/flight/contact_sheet.h"
#include "bench/flight/day_weather.h"
#include "bench/flight/panel_pictures.h"
#include "bench/flight/panel_readings.h"
#include "bench/render/panel_renderer.h"
#include "bench/render/renderer.h"
#include "bench/replay/replay_panel.h"
#include "bench/replay/replay_plot.h"
#include "bench/replay/replay_summary.h"
#include "bench/replay/replay_trace.h"

namespace bench::replay {
namespace {

constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();
constexpr std::int64_t progress_every_ms = 60000;
constexpr double thumbnail_scale = 0.25;
constexpr int contact_sheet_columns = 6;
// The lags tried between the needle and the logged vario, either way.
constexpr double max_lag_s = 20.0;

// "14:31:05  strongest climb: 3.1 m/s   altitude 1161 m  airspeed 98 km/h  logged vario +2.9 m/s" under a key picture.
std::string picture_caption(const LoggedState& state, double altitude_m, const std::string& label) {
    char text[220];
    std::snprintf(text, sizeof text, "%s UTC  %s   altitude %.0f m  airspeed %.0f km/h", utc_text(state.time_s).c_str(),
                  label.c_str(), altitude_m, state.airspeed_kmh);
    std::string caption = text;
    if (state.logged_vario_mps) {
        std::snprintf(text, sizeof text, "  logged vario %+.1f m/s", *state.logged_vario_mps);
        caption += text;
    }
    return caption;
}

std::string thumbnail_caption(const LoggedState& state, double altitude_m) {
    char text[64];
    std::snprintf(text, sizeof text, "%s %.0f m", utc_text(state.time_s).substr(0, 5).c_str(), altitude_m);
    return text;
}

// Whether the frame at `now_ms` is the first at or after a multiple of `step_ms`.
bool first_frame_of_step(std::int64_t now_ms, std::int64_t frame_ms, std::int64_t step_ms) {
    return now_ms == 0 || now_ms / step_ms != (now_ms - frame_ms) / step_ms;
}

}  // namespace

int run_replay(const ReplayOptions& options, std::ostream& out, std::ostream& errors) {
    try {
        if (options.out.empty()) throw std::runtime_error("--out needs a folder name ('.' for this folder)");
        const std::string name = options.log.string();
        const IgcLog log = read_igc_file(options.log, errors);
        print_skipped_lines(log, name, errors);
        const LoggedFlight flight(log, name);
        const LogSource source(flight, options.mode);
        // Every file goes in at the end, together: the folder is one flight's, this one's or the earlier one's.
        FolderWrite folder(options.out, {"pictures"});
        for (const std::filesystem::path& picture : flight::numbered_pictures(options.out)) folder.remove_at_commit(picture);
        if (!options.pictures) folder.remove_at_commit("contact-sheet.png");

        // Which frames become pictures.
        const std::int64_t frame_ms = options.frame_ms;
        auto frame_of = [&](double log_time_s) {
            return static_cast<std::int64_t>(std::llround((log_time_s - source.start_s()) * 1000.0 / static_cast<double>(frame_ms)));
        };
        const std::int64_t last_frame = source.end_ms() / frame_ms;
        std::map<std::int64_t, ReplayMoment> moment_frames;
        std::set<std::int64_t> sheet_frames;
        if (options.pictures) {
            for (const ReplayMoment& moment : replay_moments(flight)) moment_frames.emplace(frame_of(moment.log_time_s), moment);
            const int sheet_count = std::max(options.contact_sheet_pictures, 2);
            for (int k = 0; k < sheet_count; ++k) sheet_frames.insert(last_frame * k / (sheet_count - 1));
        }

        // The plot's window of the flight, and the sound over it (the whole flight would be some 60 MB an hour).
        const TimeWindow window = detail_window(flight);
        ReplayPanel panel(source, frame_ms, wall_ms_of(log.date, source.start_s()));
        ReplayTrace trace(folder.open("trace.csv"));
        flight::PanelReader reader;
        audio::VarioSoundTrack sound;
        std::optional<TimeWindow> sound_window;   // the log time the sound covers
        std::optional<PanelRenderer> panel_renderer;
        std::vector<ReplayPlotFrame> plot_frames;
        std::vector<flight::Thumbnail> thumbnails;
        std::vector<std::pair<std::string, ReplayMoment>> pictures;
        // The comparison's series, one sample per trace row while airborne.
        std::vector<double> needle, logged_vario, raw_derivative;
        const std::string title = "Flight log " + options.log.filename().string() + (log.date.empty() ? "" : " of " + log.date);

        ProgressLine progress(errors, options.progress_on_terminal);
        while (true) {
            const std::int64_t now_ms = panel.panel_time_ms();
            const std::int64_t frame = panel.frame_index();
            const LoggedState state = flight.at(source.log_time_s(now_ms));
            if (InterruptRequest::requested()) {
                throw Interrupted("stopped by " + InterruptRequest::signal_name() + " at " + utc_text(state.time_s) + " UTC");
            }
            const std::vector<GaugeView> views = panel.views();
            const bool at_end = panel.at_end();
            const double setting_hpa = panel.pressure_setting_hpa();
            const double altitude_shown_m = flight::altimeter_reading_m(state.altitude_m, setting_hpa);

            if (first_frame_of_step(now_ms, frame_ms, options.trace_every_ms) || at_end) {
                const flight::InstrumentReadings shown = flight::read_instruments(views);
                trace.add(static_cast<double>(now_ms) / 1000.0, state, altitude_shown_m, setting_hpa, reader.read(views));
                const double needle_mps = shown.vario_needle_mps.value_or(not_a_number);
                const double logged_mps = state.logged_vario_mps.value_or(not_a_number);
                plot_frames.push_back({state.time_s, altitude_shown_m, needle_mps, logged_mps, state.raw_vertical_speed_mps,
                                       state.airspeed_kmh, state.true_airspeed_kmh.value_or(not_a_number)});
                if (!state.on_ground) {
                    needle.push_back(needle_mps);
                    logged_vario.push_back(logged_mps);
                    raw_derivative.push_back(state.raw_vertical_speed_mps);
                }
            }
            if (const double log_s = source.log_time_s(now_ms); log_s >= window.start_s && log_s < window.end_s) {
                sound.add_frame(audio::vario_needle_climb_mps(views), frame_ms);
                const double frame_end_s = log_s + static_cast<double>(frame_ms) / 1000.0;
                if (!sound_window) sound_window = TimeWindow{log_s, frame_end_s};
                sound_window->end_s = frame_end_s;
            }
            const auto moment = moment_frames.find(frame);
            const bool in_sheet = sheet_frames.count(frame) != 0;
            if (moment != moment_frames.end() || in_sheet) {
                if (!panel_renderer) panel_renderer.emplace(views);
                if (moment != moment_frames.end()) {
                    char file[96];
                    std::snprintf(file, sizeof file, "pictures/%02zu-%s.png", pictures.size() + 1,
                                  flight::slug(moment->second.label).c_str());
                    folder.write(file, encode_png(flight::captioned(panel_renderer->picture(views),
                                                                    picture_caption(state, altitude_shown_m, moment->second.label))));
                    pictures.emplace_back(file, moment->second);
                }
                if (in_sheet) {
                    thumbnails.push_back({panel_renderer->picture(views, thumbnail_scale), thumbnail_caption(state, altitude_shown_m)});
                }
            }
            if (options.progress && (first_frame_of_step(now_ms, frame_ms, progress_every_ms) || at_end)) {
                const double done = source.end_ms() > 0 ? static_cast<double>(now_ms) / static_cast<double>(source.end_ms()) : 1.0;
                char line[160];
                std::snprintf(line, sizeof line, "panel replay: %s UTC, %3.0f%%  %5.0f m %4.0f km/h ",
                              utc_text(state.time_s).c_str(), 100.0 * done, altitude_shown_m, state.airspeed_kmh);
                progress.show(at_end ? 1.0 : done, line);
            }
            if (at_end) break;
            panel.next_frame();
        }
        progress.end();
        if (panel.missed_clicks() > 0) errors << "panel replay: " << panel.missed_clicks() << " of the pilot's clicks hit no control\n";

        const double step_s = static_cast<double>(options.trace_every_ms) / 1000.0;
        const SeriesComparison needle_comparison = compare_series(needle, logged_vario, step_s, max_lag_s);
        const SeriesComparison raw_comparison = compare_series(raw_derivative, logged_vario, step_s, max_lag_s);

        std::vector<ReplayPlotMarker> markers;
        for (std::size_t i = 0; i < pictures.size(); ++i) markers.push_back({pictures[i].second.log_time_s, std::to_string(i + 1)});
        std::vector<std::string> notes = source_notes(flight);
        if (flight.has_logged_vario()) notes.push_back(comparison_line("Needle vs the logger's vario:", needle_comparison));
        folder.write("plot.png", encode_png(draw_replay_plot(title + ": altitude, climb and airspeed", notes, plot_frames,
                                                             flight.phases(), {flight.takeoff_s(), flight.landing_s()},
                                                             window, markers)));
        if (options.pictures) {
            folder.write("contact-sheet.png", encode_png(flight::draw_contact_sheet(title + ": the panel through the flight",
                                                                                    thumbnails, contact_sheet_columns)));
        }
        const ReplayReport report{name, log, flight, source, options.mode, needle_comparison, raw_comparison, pictures,
                                  options.pictures, trace.rows(), step_s, window, sound_window.value_or(TimeWindow{window.start_s, window.start_s})};
        folder.write("summary.txt", replay_summary(report));
        folder.write("vario.wav", audio::wav_bytes(sound.samples(), sound.sample_rate_hz()));
        folder.commit();

        out << (options.out / "").string() << "\n";
        out << "  summary.txt, plot.png, " << (options.pictures ? "contact-sheet.png, " : "") << "trace.csv (" << trace.rows()
            << " rows), vario.wav, " << pictures.size() << " pictures in pictures/\n";
        if (flight.has_logged_vario()) out << "  " << comparison_line("needle vs logged vario:", needle_comparison) << "\n";
        return 0;
    } catch (const Interrupted& stop) {
        errors << "panel replay: " << stop.what() << "; nothing written, " << (options.out / "").string() << " is as it was\n";
        return InterruptRequest::exit_code();
    } catch (const std::exception& error) {
        errors << "panel replay: " << error.what() << "\n";
        return 2;
    }
}

}  // namespace bench::replay
