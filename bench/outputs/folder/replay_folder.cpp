// Writing the replay's folder from the panel's frames.
#include "bench/outputs/folder/replay_folder.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include "bench/outputs/sound/sound_reading.h"
#include "bench/outputs/sound/vario_sound_track.h"
#include "bench/outputs/sound/wav_file.h"
#include "bench/core/folder_write.h"
#include "bench/core/progress_line.h"
#include "bench/core/published_variables.h"
#include "bench/core/unit_conversions.h"
#include "bench/outputs/folder/background_writes.h"
#include "bench/outputs/folder/contact_sheet.h"
#include "bench/outputs/folder/panel_pictures.h"
#include "bench/panel/panel_readings.h"
#include "bench/render/panel_renderer.h"
#include "bench/core/logged_state.h"
#include "bench/outputs/folder/replay_plot.h"
#include "bench/outputs/folder/replay_summary.h"
#include "bench/outputs/folder/replay_trace.h"

namespace bench::folder {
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

class ReplayFolder::Files {
public:
    Files(const FolderOptions& options, const ReplayedLog& log, ProgressLine& progress)
        : options_(options),
          log_(log),
          progress_(progress),
          folder_(options.out, {"pictures"}),
          trace_file_(folder_.open("trace.csv")),
          trace_(trace_file_),
          window_(log.detail),
          last_log_s_(log.log_time_s(0)) {
        // Every file goes in at the end, together: the folder is one flight's, this one's or the earlier one's.
        for (const std::filesystem::path& picture : earlier_panel_pictures(options.out)) folder_.remove_at_commit(picture);
        if (!options.pictures) folder_.remove_at_commit("contact-sheet.png");
        if (options.pictures) plan_pictures();
        // The series grow a row a trace step and the sound a frame at a time
        // over the window: room for all of it, from the log's length.
        const auto trace_rows = static_cast<std::size_t>(log_.end_ms / options.trace_every_ms + 2);
        plot_frames_.reserve(trace_rows);
        needle_.reserve(trace_rows);
        logged_vario_.reserve(trace_rows);
        raw_derivative_.reserve(trace_rows);
        sound_readings_.reserve(static_cast<std::size_t>(
            std::llround((window_.end_s - window_.start_s) * contract::ms_per_second) / options.frame_ms + 1));
    }

    void show(const loop::LiveFrame& frame) {
        const std::int64_t frame_ms = options_.frame_ms;
        if (frame.aircraft == nullptr) throw std::logic_error("the replay's folder needs the aircraft in every frame");
        const std::int64_t now_ms = frame.aircraft->details.played_ms.value_or(0);
        const LoggedState state = logged_state(*frame.aircraft);
        const bool at_end = frame.source_finished;
        const double setting_hpa = frame.cockpit.pressure_setting_hpa;
        const double altitude_shown_m = frame.shown_altitude_m.value_or(state.altitude_m);

        if (first_frame_of_step(now_ms, frame_ms, options_.trace_every_ms) || at_end) {
            const panel::InstrumentReadings shown = panel::read_instruments(frame.views);
            trace_.add(seconds_of_ms(now_ms), state, altitude_shown_m, setting_hpa, reader_.read(frame.views));
            const double needle_mps = shown.vario_needle_mps.value_or(not_a_number);
            const double logged_mps = state.logged_vario_mps.value_or(not_a_number);
            plot_frames_.push_back({state.time_s, altitude_shown_m, needle_mps, logged_mps, state.raw_vertical_speed_mps,
                                    state.airspeed_kmh, state.true_airspeed_kmh.value_or(not_a_number)});
            if (!state.on_ground) {
                needle_.push_back(needle_mps);
                logged_vario_.push_back(logged_mps);
                raw_derivative_.push_back(state.raw_vertical_speed_mps);
            }
        }
        if (const double log_s = log_.log_time_s(now_ms); log_s >= window_.start_s && log_s < window_.end_s) {
            sound_readings_.push_back(audio::sound_reading(frame.views));
            const double frame_end_s = log_s + seconds_of_ms(frame_ms);
            if (!sound_window_) sound_window_ = TimeWindow{log_s, frame_end_s};
            sound_window_->end_s = frame_end_s;
        } else if (log_s >= window_.end_s) {
            write_sound();
        }
        add_pictures(frame.index, frame.views, state, altitude_shown_m);
        if (options_.progress && (first_frame_of_step(now_ms, frame_ms, progress_every_ms) || at_end)) {
            const std::int64_t end_ms = log_.end_ms;
            const double done = end_ms > 0 ? static_cast<double>(now_ms) / static_cast<double>(end_ms) : 1.0;
            char line[160];
            std::snprintf(line, sizeof line, "panel replay: %s UTC, %3.0f%%  %5.0f m %4.0f km/h ",
                          utc_text(state.time_s).c_str(), 100.0 * done, altitude_shown_m, state.airspeed_kmh);
            progress_.show(at_end ? 1.0 : done, line);
        }
        last_log_s_ = state.time_s;
    }

    // Where the replay stood at its last frame, log time.
    double last_log_s() const { return last_log_s_; }

    // The files written whole and moved into place (not at the loop's end:
    // a replay stopped half way writes nothing). The plot, the contact sheet
    // and the sound are made and written on workers beside the summary; what
    // they read stays as the replay left it until they are done.
    void commit(std::ostream& out) {
        // The trace is whole: its sync goes on beside the rest.
        background_.complete(trace_file_);
        const double step_s = seconds_of_ms(options_.trace_every_ms);
        const SeriesComparison needle_comparison = compare_series(needle_, logged_vario_, step_s, max_lag_s);
        const SeriesComparison raw_comparison = compare_series(raw_derivative_, logged_vario_, step_s, max_lag_s);

        std::vector<ReplayPlotMarker> markers;
        for (std::size_t i = 0; i < pictures_.size(); ++i) markers.push_back({pictures_[i].second.log_time_s, std::to_string(i + 1)});
        std::vector<std::string> notes = log_.notes;
        if (log_.has_logged_vario) notes.push_back(comparison_line("Needle vs the logger's vario:", needle_comparison));
        background_.draw_png("plot.png", [this, notes = std::move(notes), markers = std::move(markers)] {
            return draw_replay_plot(log_.title + ": altitude, climb and airspeed", notes, plot_frames_, log_.phases,
                                    log_.flight, window_, markers);
        });
        if (options_.pictures) {
            background_.draw_png("contact-sheet.png", [this] {
                return draw_contact_sheet(log_.title + ": the panel through the flight", thumbnails_, contact_sheet_columns);
            });
        }
        const ReplayReport report{log_, needle_comparison, raw_comparison, pictures_, options_.pictures, trace_.rows(), step_s, window_,
                                  sound_window_.value_or(TimeWindow{window_.start_s, window_.start_s})};
        folder_.write("summary.txt", replay_summary(report));
        write_sound();   // a window to the log's end has not passed yet
        background_.finish();
        folder_.commit();

        out << (options_.out / "").string() << "\n";
        out << "  summary.txt, plot.png, " << (options_.pictures ? "contact-sheet.png, " : "") << "trace.csv (" << trace_.rows()
            << " rows), vario.wav, " << pictures_.size() << " pictures in pictures/\n";
        if (log_.has_logged_vario) out << "  " << comparison_line("needle vs logged vario:", needle_comparison) << "\n";
    }

private:
    // The sound of the window's frames made and written on a worker, once the
    // replay has passed the window (the window is the same ten minutes of
    // the flight as the plot's).
    void write_sound() {
        if (std::exchange(sound_written_, true)) return;
        background_.write_into("vario.wav", [readings = std::move(sound_readings_), frame_ms = options_.frame_ms,
                                             settings = options_.sound](AtomicFile& file) {
            audio::VarioSoundTrack sound(settings);
            sound.reserve(static_cast<std::int64_t>(readings.size()) * frame_ms);
            for (const audio::SoundReading& reading : readings) sound.add_frame(reading, frame_ms);
            audio::write_wav(file, sound.samples(), sound.sample_rate_hz());
        });
    }

    // Which frames become pictures: the key moments and the contact sheet's thumbnails.
    void plan_pictures() {
        const std::int64_t frame_ms = options_.frame_ms;
        auto frame_of = [&](double log_time_s) {
            return static_cast<std::int64_t>(std::llround((log_time_s - log_.start_s) * contract::ms_per_second /
                                                          static_cast<double>(frame_ms)));
        };
        for (const ReplayMoment& moment : log_.moments) moment_frames_.emplace(frame_of(moment.log_time_s), moment);
        const std::int64_t last_frame = log_.end_ms / frame_ms;
        const int sheet_count = std::max(options_.contact_sheet_pictures, 2);
        for (int k = 0; k < sheet_count; ++k) sheet_frames_.insert(last_frame * k / (sheet_count - 1));
    }

    void add_pictures(std::int64_t frame, std::span<const GaugeView> views, const LoggedState& state, double altitude_shown_m) {
        const auto moment = moment_frames_.find(frame);
        const bool in_sheet = sheet_frames_.count(frame) != 0;
        if (moment == moment_frames_.end() && !in_sheet) return;
        if (!renderer_) renderer_.emplace(views);
        if (moment != moment_frames_.end()) {
            char file[96];
            std::snprintf(file, sizeof file, "pictures/%02zu-%s.png", pictures_.size() + 1,
                          slug(moment->second.label).c_str());
            // Captioned and encoded on a worker while the replay goes on.
            background_.draw_png(file, [panel = renderer_->picture(views),
                                        caption = picture_caption(state, altitude_shown_m, moment->second.label)] {
                return captioned(panel, caption);
            });
            pictures_.emplace_back(file, moment->second);
        }
        if (in_sheet) thumbnails_.push_back({renderer_->picture(views, thumbnail_scale), thumbnail_caption(state, altitude_shown_m)});
    }

    const FolderOptions& options_;
    const ReplayedLog& log_;
    ProgressLine& progress_;
    FolderWrite folder_;
    AtomicFile& trace_file_;
    ReplayTrace trace_;
    panel::PanelReader reader_;
    const TimeWindow window_;               // the plot's window of the flight, and the sound's
    std::vector<audio::SoundReading> sound_readings_;   // the variometer at each frame of the sound's window
    bool sound_written_ = false;
    std::optional<TimeWindow> sound_window_;   // the log time the sound covers
    std::optional<PanelRenderer> renderer_;
    std::map<std::int64_t, ReplayMoment> moment_frames_;
    std::set<std::int64_t> sheet_frames_;
    std::vector<ReplayPlotFrame> plot_frames_;
    std::vector<Thumbnail> thumbnails_;
    std::vector<std::pair<std::string, ReplayMoment>> pictures_;
    // The comparison's series, one sample per trace row while airborne.
    std::vector<double> needle_, logged_vario_, raw_derivative_;
    double last_log_s_;                     // where the replay stood at its last frame, log time
    // Last, so that it goes first: its workers write into the folder's files.
    BackgroundWrites background_{folder_};
};

ReplayFolder::ReplayFolder(const FolderOptions& options, const ReplayedLog& log, ProgressLine& progress)
    : files_(std::make_unique<Files>(options, log, progress)) {}

ReplayFolder::~ReplayFolder() = default;

void ReplayFolder::show(const loop::LiveFrame& frame) { files_->show(frame); }
double ReplayFolder::last_log_s() const { return files_->last_log_s(); }
void ReplayFolder::commit(std::ostream& out) { files_->commit(out); }


}  // namespace bench::folder
