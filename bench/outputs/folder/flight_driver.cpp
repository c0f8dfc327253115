// Flying the flight on the panel and writing its folder.
#include "bench/outputs/folder/flight_driver.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <utility>

#include "bench/outputs/sound/sound_reading.h"
#include "bench/outputs/sound/vario_sound_track.h"
#include "bench/outputs/sound/wav_file.h"
#include "bench/core/command_errors.h"
#include "bench/core/folder_write.h"
#include "bench/core/interrupt_request.h"
#include "bench/core/progress_line.h"
#include "bench/core/published_variables.h"
#include "bench/core/unit_conversions.h"
#include "bench/outputs/folder/flight_plot.h"
#include "bench/sources/flight/flight_source.h"
#include "bench/outputs/folder/flight_summary.h"
#include "bench/outputs/folder/key_pictures.h"
#include "bench/outputs/folder/background_writes.h"
#include "bench/outputs/folder/chart_canvas.h"
#include "bench/outputs/folder/contact_sheet.h"
#include "bench/outputs/folder/panel_pictures.h"
#include "bench/loop/live_session.h"
#include "bench/panel/panel_readings.h"
#include "bench/panel/panel_trace.h"
#include "bench/render/panel_renderer.h"
#include "bench/render/renderer.h"

namespace bench::flight {
namespace {

// Flies a scenario twice: first on its own, for a complete record, then through the live panel,
// whose frames a FlightFolder gathers. The record comes first because the key pictures, the
// contact sheet's frames and the progress need to know the whole flight ahead. Both runs use the
// same scenario and frame length, so that a frame's index means the same moment in each. During
// the run show() collects trace rows, sound, plot values and pictures; commit() then writes the
// files and moves them into place, and an interrupted run never reaches it.
constexpr std::int64_t progress_every_ms = 10000;
constexpr double thumbnail_scale = 0.25;
constexpr int contact_sheet_columns = 6;

// "12:59  final glide   altitude 1119 m  airspeed 151 km/h  total-energy climb -1.6 m/s" under a key picture.
std::string picture_caption(const FlightSample& sample, const std::string& label) {
    char text[200];
    std::snprintf(text, sizeof text, "%s  %s   altitude %.0f m  airspeed %.0f km/h  total-energy climb %+.1f m/s",
                  clock_text(sample.panel_time_ms).c_str(), label.c_str(), sample.glider.altitude_m,
                  sample.glider.airspeed_kmh, sample.glider.energy_rate_mps);
    return text;
}

// "6:09 circling 1070 m" under a thumbnail.
std::string thumbnail_caption(const FlightSample& sample) {
    char text[96];
    // The phase name goes through a std::string so that %s gets a terminated text; the temporary
    // strings live until snprintf has returned.
    std::snprintf(text, sizeof text, "%s %s %.0f m", clock_text(sample.panel_time_ms).c_str(),
                  sample.paused ? "paused" : std::string(phase_name(sample.phase)).c_str(), sample.glider.altitude_m);
    return text;
}

// The contact sheet's thumbnails, spread evenly from the first frame to the last.
std::set<std::size_t> sheet_frames(const FlightRecord& record, const FlightOptions& options) {
    std::set<std::size_t> frames;
    if (!options.pictures) return frames;
    // Needs at least one sample: the size is unsigned, and an empty record would wrap round to a
    // huge index.
    const std::size_t last_frame = record.samples.size() - 1;
    // At least two, since the step below divides by one less than the count.
    const int sheet_count = std::max(options.contact_sheet_pictures, 2);
    for (int k = 0; k < sheet_count; ++k) {
        // Multiplying before dividing spreads the rounding and hits the last frame exactly: last
        // frame 100 with 5 pictures gives 0, 25, 50, 75, 100. In a very short flight indices
        // repeat, and the set keeps each once.
        frames.insert(last_frame * static_cast<std::size_t>(k) / static_cast<std::size_t>(sheet_count - 1));
    }
    return frames;
}

// "panel fly: 6:09 of 24:10  circling        1070 m   92 km/h".
std::string progress_text(const FlightSample& sample, std::int64_t end_ms) {
    char line[160];
    std::snprintf(line, sizeof line, "panel fly: %s of %s  %-14s %5.0f m %4.0f km/h ",
                  clock_text(sample.panel_time_ms).c_str(), clock_text(end_ms).c_str(),
                  std::string(phase_name(sample.phase)).c_str(), sample.glider.altitude_m, sample.glider.airspeed_kmh);
    return line;
}

// The flight's folder as the panel's frames fill it: the trace, the sound,
// the plot's series and the pictures, and the progress line on the way; then
// the files written whole, and all of them moved into place together.
class FlightFolder : public live::LiveOutput {
public:
    // Members are built in the order they are declared, not as listed here: folder_ has to exist
    // before trace_file_ is opened from it, and trace_file_ before trace_. The options, source,
    // record and progress are held by reference, so the caller keeps them alive while they are
    // used.
    FlightFolder(const FlightOptions& options, const flight::FlightSource& source, const FlightRecord& record,
                 ProgressLine& progress)
        : options_(options),
          source_(source),
          record_(record),
          sheet_frames_(sheet_frames(record, options)),
          key_pictures_(record, [this](std::span<const GaugeView> views, const FlightSample& sample, const std::string& label) {
              return folder::captioned(renderer(views).picture(views), picture_caption(sample, label));
          }),
          progress_(progress),
          folder_(options.out, {"pictures"}),
          trace_file_(folder_.open("trace.csv")),
          trace_(trace_file_),
          sound_(options.sound),
          title_("Built-in flight '" + record.scenario.name + "', seed " + std::to_string(record.scenario.seed)),
          end_ms_(record.samples.back().panel_time_ms) {
        // The folder shows one flight: an earlier flight's pictures that this one does not write again go.
        for (const std::filesystem::path& picture : folder::numbered_pictures(options.out)) folder_.remove_at_commit(picture);
        // With pictures on, commit() writes this sheet anew; with them off, an earlier flight's
        // sheet would stay beside files it does not belong to.
        if (!options.pictures) folder_.remove_at_commit("contact-sheet.png");
    }

    void show(const live::LiveFrame& frame) override {
        const FlightSample& sample = source_.sample();
        const bool at_end = source_.finished();
        const panel::InstrumentReadings shown = panel::read_instruments(frame.views);
        // A row is added where the time is an exact multiple of the step, which must not be zero:
        // with a step of 1000 ms, at 0, 1000, 2000. The last frame gets its row even when it falls
        // between steps.
        if (sample.panel_time_ms % options_.trace_every_ms == 0 || at_end) {
            trace_.add(sample.panel_time_ms, *source_.aircraft(), cockpit_state(*frame.variables), reader_.read(frame.views));
        }
        // Given every frame, whatever the trace's step, so that the sound covers the flight
        // without gaps.
        sound_.add_frame(audio::sound_reading(frame.views), record_.frame_ms);
        // The values are matched by position, the flight's own next to those the instruments show;
        // a change to PlotFrame's order has to be repeated here.
        plot_frames_.push_back({seconds_of_ms(sample.panel_time_ms), sample.phase, sample.paused,
                                sample.glider.altitude_m, shown.altimeter_m, shown.required_altitude_m,
                                sample.glider.energy_rate_mps, shown.vario_needle_mps, shown.average_climb_mps,
                                sample.glider.airspeed_kmh, sample.speed_to_fly_kmh, shown.stf_arrow});
        add_pictures(sample, static_cast<std::size_t>(frame.index), frame.views);
        if (options_.progress && (sample.panel_time_ms % progress_every_ms == 0 || at_end)) {
            progress_.show(static_cast<double>(sample.panel_time_ms) / static_cast<double>(end_ms_), progress_text(sample, end_ms_));
        }
        last_ms_ = sample.panel_time_ms;
    }

    // Where the flight stood at its last frame.
    std::int64_t last_ms() const { return last_ms_; }
    std::int64_t end_ms() const { return end_ms_; }

    // The files written whole and moved into place (not at the loop's end:
    // a flight stopped half way writes nothing).
    void commit() {
        if (options_.pictures) {
            for (KeyPicture& picture : key_pictures_.finish()) {
                char name[96];
                // The number is taken before the picture joins pictures_, so the first file is 01
                // and the third 03.
                std::snprintf(name, sizeof name, "pictures/%02zu-%s.png", pictures_.size() + 1, folder::slug(picture.moment.label).c_str());
                // Only the pixels are moved away; picture.moment is still read on the next line.
                // The file is opened before this call returns, so the name buffer need not outlive
                // it.
                background_.write_png(name, std::move(picture.picture));
                pictures_.emplace_back(name, picture.moment);
            }
        }
        std::vector<PlotMarker> markers;
        for (std::size_t i = 0; i < pictures_.size(); ++i) {
            // Counts from 1 like the file names, so marker 3 on the plot points to the picture
            // whose name starts with 03.
            markers.push_back({seconds_of_ms(pictures_[i].second.panel_time_ms), std::to_string(i + 1)});
        }
        // The pictures are drawn and encoded on workers beside the rest;
        // what they read stays as the flight left it until they are done.
        background_.draw_png("plot.png", [this, markers = std::move(markers)] {
            return draw_flight_plot(title_ + ": altitude, climb and speed to fly", plot_frames_, record_.phases, markers);
        });
        if (options_.pictures) {
            background_.draw_png("contact-sheet.png", [this] {
                return folder::draw_contact_sheet(title_ + ": the panel through the flight", thumbnails_, contact_sheet_columns);
            });
        }
        // No trace row may be added from here on, as a worker now finishes the file; the summary
        // below only reads the row count.
        background_.complete(trace_file_);
        folder_.write("summary.txt",
                      flight_summary(record_, pictures_, options_.pictures, trace_.rows(), options_.trace_every_ms));
        folder_.write("pilot-clicks.csv", pilot_clicks_csv(record_.clicks));
        folder_.write("vario.wav", audio::wav_bytes(sound_.samples(), sound_.sample_rate_hz()));
        // Must come before the folder's commit: it waits until the workers' files are complete and
        // throws if one failed, so that a partly written folder is not moved into place.
        background_.finish();
        folder_.commit();
    }

    // What the folder holds, for the terminal.
    void list(std::ostream& out) const {
        // Joining an empty name adds a trailing separator, which shows the path as a folder.
        out << (options_.out / "").string() << "\n";
        out << "  summary.txt, plot.png, " << (options_.pictures ? "contact-sheet.png, " : "") << "trace.csv ("
            << trace_.rows() << " rows), pilot-clicks.csv, vario.wav, " << pictures_.size() << " pictures in pictures/\n";
    }

private:
    void add_pictures(const FlightSample& sample, std::size_t frame, std::span<const GaugeView> views) {
        if (!options_.pictures) return;
        key_pictures_.take(frame, sample, views);
        // The set was worked out from the record's sample indices, so this relies on the panel's
        // frame index counting the same frames from 0.
        if (sheet_frames_.count(frame) != 0) {
            thumbnails_.push_back({renderer(views).picture(views, thumbnail_scale), thumbnail_caption(sample)});
        }
    }

    PanelRenderer& renderer(std::span<const GaugeView> views) {
        // Built at the first picture, because it needs a frame's views, and then reused for the
        // key pictures and the thumbnails alike.
        if (!renderer_) renderer_.emplace(views);
        return *renderer_;
    }

    const FlightOptions& options_;
    const flight::FlightSource& source_;
    const FlightRecord& record_;
    const std::set<std::size_t> sheet_frames_;
    KeyPictures key_pictures_;
    // Used by show() alone: run_flight ends the progress line before it calls commit(), so neither
    // commit() nor list() may touch it.
    ProgressLine& progress_;
    FolderWrite folder_;
    AtomicFile& trace_file_;
    panel::PanelTrace trace_;
    panel::PanelReader reader_;
    audio::VarioSoundTrack sound_;
    std::optional<PanelRenderer> renderer_;
    std::vector<PlotFrame> plot_frames_;
    std::vector<folder::Thumbnail> thumbnails_;
    // File name and moment of each key picture, in the order of their numbers; the plot's markers,
    // the summary and the count in list() come from it.
    std::vector<std::pair<std::string, KeyMoment>> pictures_;
    const std::string title_;
    const std::int64_t end_ms_;
    std::int64_t last_ms_ = 0;
    // Last, so that it goes first: its workers write into the folder's files.
    folder::BackgroundWrites background_{folder_};
};

}  // namespace

int run_flight(const FlightOptions& options, std::ostream& out, std::ostream& errors) {
    return report_errors("panel fly", errors, [&] {
        // An empty path joined with "pictures" would quietly mean the current folder, so that has
        // to be asked for with '.'.
        if (options.out.empty()) throw std::runtime_error("--out needs a folder name ('.' for this folder)");
        const Scenario scenario = make_scenario(options.scenario, options.seed);
        const FlightRecord record = fly(scenario, options.frame_ms);
        std::filesystem::create_directories(options.out / "pictures");

        flight::FlightSource source(scenario, options.frame_ms);
        live::LivePanel panel(source, default_start_wall_ms);
        // Declared outside the block because commit() and list() need it after the progress line
        // is gone, and filled inside because its constructor takes that line.
        std::optional<FlightFolder> folder;
        {
            ProgressLine progress(errors, options.progress_on_terminal);
            folder.emplace(options, source, record, progress);
            live::LiveOutput* outputs[] = {&*folder};
            const live::LiveResult result = live::run_simulated(panel, source, outputs, options.frame_ms);
            if (!result.ended_by.empty()) {
                // Thrown before commit() is reached, so the files gathered so far are not moved
                // into place.
                throw Interrupted("stopped by " + result.ended_by + " at " + clock_text(folder->last_ms()) + " of " +
                                  clock_text(folder->end_ms()) + folder_left_as_it_was(options.out));
            }
        }
        // Missed clicks are only a warning: the folder is still written and the result is still 0.
        if (source.clicks_missed() > 0) {
            errors << "panel fly: " << source.clicks_missed() << " of the pilot's clicks hit no control\n";
        }
        folder->commit();
        folder->list(out);
        return 0;
    });
}

}  // namespace bench::flight
