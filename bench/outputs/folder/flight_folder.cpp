// Writing the flight's folder from the panel's frames.
#include "bench/outputs/folder/flight_folder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

#include "bench/outputs/sound/sound_reading.h"
#include "bench/outputs/sound/vario_sound_track.h"
#include "bench/outputs/sound/wav_file.h"
#include "bench/core/folder_write.h"
#include "bench/core/published_variables.h"
#include "bench/core/unit_conversions.h"
#include "bench/outputs/folder/flight_plot.h"
#include "bench/outputs/folder/flight_summary.h"
#include "bench/outputs/folder/key_pictures.h"
#include "bench/outputs/folder/background_writes.h"
#include "bench/outputs/folder/contact_sheet.h"
#include "bench/outputs/folder/panel_pictures.h"
#include "bench/outputs/folder/view_history.h"
#include "bench/panel/panel_readings.h"
#include "bench/panel/panel_trace.h"
#include "bench/render/panel_renderer.h"

namespace bench::folder {
namespace {

// Gathers a flight frame by frame, then turns it into a folder of files in one closing step. Each
// show() adds to the trace, the sound, the plot's series and the flown frames, and keeps the views
// when pictures are wanted. commit() stores the outline, replays the kept views to draw the
// pictures, gives the plot and the sheet to background workers and moves the folder into place
// last. The workers read the members that show() filled, so commit() is called once, after the
// last show(). list() belongs after it, since the picture count is filled there.
constexpr std::int64_t progress_every_ms = 10000;
constexpr double thumbnail_scale = 0.25;
constexpr int contact_sheet_columns = 6;

// "12:59  final glide   altitude 1119 m  airspeed 151 km/h  total-energy climb -1.6 m/s" under a key picture.
std::string picture_caption(const FlownFrame& sample, const std::string& label) {
    char text[200];
    // %+.1f prints the sign of a climb too, so 1.6 gives "+1.6" and cannot be taken for the sink
    // "-1.6".
    std::snprintf(text, sizeof text, "%s  %s   altitude %.0f m  airspeed %.0f km/h  total-energy climb %+.1f m/s",
                  clock_text(sample.panel_time_ms).c_str(), label.c_str(), sample.altitude_m,
                  sample.airspeed_kmh, sample.energy_rate_mps);
    return text;
}

// "6:09 circling 1070 m" under a thumbnail.
std::string thumbnail_caption(const FlownFrame& sample) {
    char text[96];
    // The std::string made from the phase's name gives %s a terminated text, and it lives until
    // the call returns.
    std::snprintf(text, sizeof text, "%s %s %.0f m", clock_text(sample.panel_time_ms).c_str(),
                  sample.paused ? "paused" : std::string(phase_name(sample.phase)).c_str(), sample.altitude_m);
    return text;
}

// The contact sheet's thumbnails, spread evenly from the first frame to the last.
std::set<std::size_t> sheet_frames(const FlownFlight& flight, const FolderOptions& options) {
    std::set<std::size_t> frames;
    if (!options.pictures) return frames;
    // Needs at least one frame, or the subtraction wraps round to a huge number; commit() refuses
    // an empty flight before it gets here.
    const std::size_t last_frame = flight.frames.size() - 1;
    // At least two, since the division below is by sheet_count - 1.
    const int sheet_count = std::max(options.contact_sheet_pictures, 2);
    for (int k = 0; k < sheet_count; ++k) {
        // Multiplying before dividing keeps the spread even and lands the last step on the last
        // frame. With 601 frames and 24 pictures, k = 1 gives 600 * 1 / 23 = 26, k = 2 gives 52
        // and k = 23 gives 600. In a flight with fewer frames than pictures some numbers repeat,
        // and the set keeps one of each.
        frames.insert(last_frame * static_cast<std::size_t>(k) / static_cast<std::size_t>(sheet_count - 1));
    }
    return frames;
}

// "panel fly: 6:09  circling        1070 m   92 km/h". How long the flight
// will take is known only once it is over.
std::string progress_text(const FlownFrame& sample) {
    char line[160];
    std::snprintf(line, sizeof line, "panel fly: %s  %-14s %5.0f m %4.0f km/h ", clock_text(sample.panel_time_ms).c_str(),
                  std::string(phase_name(sample.phase)).c_str(), sample.altitude_m, sample.airspeed_kmh);
    return line;
}

}  // namespace

// The order of the members counts: the trace file is opened in folder_ and trace_ is built on that
// file, so folder_ stands before both. The options and the progress line are held by reference and
// have to outlive this object.
class FlightFolder::Files {
public:
    Files(const FolderOptions& options, const FlownScenario& scenario, ProgressLine& progress)
        : options_(options),
          progress_(progress),
          folder_(options.out, {"pictures"}),
          trace_file_(folder_.open("trace.csv")),
          trace_(trace_file_),
          sound_(options.sound),
          title_("Built-in flight '" + scenario.name + "', seed " + std::to_string(scenario.seed)),
          longest_ms_(std::llround(scenario.time_limit_s * contract::ms_per_second)) {
        flight_.scenario = scenario;
        flight_.frame_ms = options.frame_ms;
        // The folder shows one flight: an earlier flight's pictures that this one does not write again go.
        for (const std::filesystem::path& picture : earlier_panel_pictures(options.out)) folder_.remove_at_commit(picture);
        // Without pictures no new sheet is written, and an old one would show another flight
        // beside this one's trace.
        if (!options.pictures) folder_.remove_at_commit("contact-sheet.png");
    }

    void show(const loop::LiveFrame& frame) {
        // Checked before anything is stored, so a frame without its aircraft leaves no half-added
        // entry in the series.
        if (frame.aircraft == nullptr) throw std::logic_error("the flight's folder needs the aircraft in every frame");
        const FlownFrame sample = flown_frame(*frame.aircraft);
        const bool at_end = frame.source_finished;
        const panel::InstrumentReadings shown = panel::read_instruments(frame.views);
        // A row is due when the time is a multiple of the step: at 250 ms the frames at 0, 250 and
        // 500 are written and one at 300 is not. The last frame gets its row whatever its time.
        // The step has to be above zero, as the remainder divides by it.
        if (sample.panel_time_ms % options_.trace_every_ms == 0 || at_end) {
            trace_.add(sample.panel_time_ms, *frame.aircraft, frame.cockpit, reader_.read(frame.views));
        }
        sound_.add_frame(audio::sound_reading(frame.views), flight_.frame_ms);
        // The values go in by position, in the order of PlotFrame's members. Two doubles swapped
        // here or there would still compile and draw the wrong line.
        plot_frames_.push_back({seconds_of_ms(sample.panel_time_ms), sample.phase, sample.paused, sample.altitude_m,
                                shown.altimeter_m, shown.required_altitude_m, sample.energy_rate_mps,
                                shown.vario_needle_mps, shown.average_climb_mps, sample.airspeed_kmh,
                                sample.speed_to_fly_kmh, shown.stf_arrow});
        // The pictures wait for the flight's end: which frames they show depends on how its stages turn out.
        if (options_.pictures) views_.add(frame.views);
        flight_.frames.push_back(sample);
        if (options_.progress && (sample.panel_time_ms % progress_every_ms == 0 || at_end)) {
            // Against the longest the flight may take: plain lines come every few minutes of it.
            const double done = at_end ? 1.0 : std::min(static_cast<double>(sample.panel_time_ms) / static_cast<double>(longest_ms_), 0.99);
            progress_.show(done, progress_text(sample));
        }
        last_ms_ = sample.panel_time_ms;
    }

    std::int64_t last_ms() const { return last_ms_; }

    void commit(FlightOutline outline) {
        if (flight_.frames.empty()) throw std::runtime_error("the flight showed no frame: " + (options_.out / "").string() + " left as it was");
        // Stored before the pictures are drawn, because KeyPictures is built from flight_ and the
        // plot takes its phases from the outline.
        flight_.outline = std::move(outline);
        if (options_.pictures) draw_pictures();
        std::vector<PlotMarker> markers;
        for (std::size_t i = 0; i < pictures_.size(); ++i) {
            // The number matches the picture's file: marker "3" belongs to the file that begins
            // with "03-". This is why draw_pictures() has to fill pictures_ first.
            markers.push_back({seconds_of_ms(pictures_[i].second.panel_time_ms), std::to_string(i + 1)});
        }
        // The pictures are drawn and encoded on workers beside the rest;
        // what they read stays as the flight left it until they are done.
        background_.draw_png("plot.png", [this, markers = std::move(markers)] {
            return draw_flight_plot(title_ + ": altitude, climb and speed to fly", plot_frames_, flight_.outline.phases, markers);
        });
        if (options_.pictures) {
            background_.draw_png("contact-sheet.png", [this] {
                return draw_contact_sheet(title_ + ": the panel through the flight", thumbnails_, contact_sheet_columns);
            });
        }
        background_.complete(trace_file_);
        folder_.write("summary.txt",
                      flight_summary(flight_, pictures_, options_.pictures, trace_.rows(), options_.trace_every_ms));
        folder_.write("pilot-clicks.csv", pilot_clicks_csv(flight_.outline.clicks));
        folder_.write("vario.wav", audio::wav_bytes(sound_.samples(), sound_.sample_rate_hz()));
        // The workers have to be through before commit() moves the files, or a picture still being
        // encoded could be missing or cut short.
        background_.finish();
        folder_.commit();
    }

    void list(std::ostream& out) const {
        // Joining an empty path adds the closing separator, so the folder prints as "out/".
        out << (options_.out / "").string() << "\n";
        out << "  summary.txt, plot.png, " << (options_.pictures ? "contact-sheet.png, " : "") << "trace.csv ("
            << trace_.rows() << " rows), pilot-clicks.csv, vario.wav, " << pictures_.size() << " pictures in pictures/\n";
    }

private:
    // The flight played again from its views: the key pictures at the
    // moments its stages gave, and the contact sheet's thumbnails.
    void draw_pictures() {
        KeyPictures key_pictures(flight_, [this](std::span<const GaugeView> views, const FlownFrame& sample, const std::string& label) {
            return captioned(renderer(views).picture(views), picture_caption(sample, label));
        });
        const std::set<std::size_t> sheet = sheet_frames(flight_, options_);
        // show() adds one set of views and one flown frame each time, so the replay's frame number
        // indexes flight_.frames as well.
        views_.play([&](std::size_t frame, std::span<const GaugeView> views) {
            const FlownFrame& sample = flight_.frames[frame];
            key_pictures.take(frame, sample, views);
            if (sheet.count(frame) != 0) {
                thumbnails_.push_back({renderer(views).picture(views, thumbnail_scale), thumbnail_caption(sample)});
            }
        });
        for (KeyPicture& picture : key_pictures.finish()) {
            char name[96];
            // The number is taken before the picture joins pictures_, so the first is 01. Two
            // digits keep the files in flight order when sorted by name, up to 99.
            std::snprintf(name, sizeof name, "pictures/%02zu-%s.png", pictures_.size() + 1, slug(picture.moment.label).c_str());
            background_.write_png(name, std::move(picture.picture));
            pictures_.emplace_back(name, picture.moment);
        }
    }

    // Built from the first views that need drawing, then shared by the key pictures and the
    // thumbnails. A flight without pictures never builds one.
    PanelRenderer& renderer(std::span<const GaugeView> views) {
        if (!renderer_) renderer_.emplace(views);
        return *renderer_;
    }

    const FolderOptions& options_;
    ProgressLine& progress_;
    FolderWrite folder_;
    AtomicFile& trace_file_;
    panel::PanelTrace trace_;
    panel::PanelReader reader_;
    audio::VarioSoundTrack sound_;
    FlownFlight flight_;                 // the flight as its frames reported it
    ViewHistory views_;
    std::optional<PanelRenderer> renderer_;
    std::vector<PlotFrame> plot_frames_;
    std::vector<Thumbnail> thumbnails_;
    std::vector<std::pair<std::string, KeyMoment>> pictures_;
    const std::string title_;
    const std::int64_t longest_ms_;      // the scenario's time limit
    std::int64_t last_ms_ = 0;
    // Last, so that it goes first: its workers write into the folder's files.
    BackgroundWrites background_{folder_};
};

FlightFolder::FlightFolder(const FolderOptions& options, const FlownScenario& scenario, ProgressLine& progress)
    : files_(std::make_unique<Files>(options, scenario, progress)) {}

// Defined here, where Files is complete: the unique_ptr's deleter could not be compiled from the
// header, which only declares the class.
FlightFolder::~FlightFolder() = default;

void FlightFolder::show(const loop::LiveFrame& frame) { files_->show(frame); }
std::int64_t FlightFolder::last_ms() const { return files_->last_ms(); }
void FlightFolder::commit(FlightOutline outline) { files_->commit(std::move(outline)); }
void FlightFolder::list(std::ostream& out) const { files_->list(out); }

}  // namespace bench::folder
