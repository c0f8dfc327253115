// Flying the flight on the panel and writing its folder.
#include "bench/flight/flight_driver.h"

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>

#include "bench/audio/vario_sound_track.h"
#include "bench/audio/wav_file.h"
#include "bench/core/folder_write.h"
#include "bench/core/interrupt_request.h"
#include "bench/core/progress_line.h"
#include "bench/core/time_units.h"
#include "bench/flight/contact_sheet.h"
#include "bench/flight/chart_canvas.h"
#include "bench/flight/flight_plot.h"
#include "bench/flight/flight_summary.h"
#include "bench/panel/panel_trace.h"
#include "bench/flight/flight_source.h"
#include "bench/live/live_session.h"
#include "bench/flight/panel_pictures.h"
#include "bench/render/panel_renderer.h"
#include "bench/render/renderer.h"
#include "zendavar/instrument.h"

namespace bench::flight {
namespace {

constexpr std::int64_t progress_every_ms = 10000;
constexpr double thumbnail_scale = 0.25;
constexpr int contact_sheet_columns = 6;
constexpr std::int64_t cruise_settled_ms = 30000;   // the variometer's averages forget the climb by then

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
    std::snprintf(text, sizeof text, "%s %s %.0f m", clock_text(sample.panel_time_ms).c_str(),
                  sample.paused ? "paused" : std::string(phase_name(sample.phase)).c_str(), sample.glider.altitude_m);
    return text;
}

// How far the variometer's speed-to-fly arrow stands from "no arrow" at each
// frame, found by a first flight of the same scenario on a panel of its own:
// the arrow is the instrument's own reading, which the flight does not know
// beforehand. 0 where it is blank.
class ArrowScout : public live::LiveOutput {
public:
    explicit ArrowScout(std::size_t frames) : strengths_(frames, 0) {}
    void show(const live::LiveFrame& frame) override {
        const std::optional<int> arrow = panel::read_instruments(frame.views).stf_arrow;
        const auto index = static_cast<std::size_t>(frame.index);
        if (arrow && *arrow != zendavar::image_blank && index < strengths_.size()) {
            strengths_[index] = std::abs(*arrow - zendavar::arrow_none);
        }
    }
    const std::vector<int>& strengths() const { return strengths_; }

private:
    std::vector<int> strengths_;
};

std::vector<int> arrow_strengths(const FlightRecord& record) {
    flight::FlightSource source(record.scenario, record.frame_ms);
    live::LivePanel panel(source, default_start_wall_ms);
    ArrowScout scout(record.samples.size());
    live::LiveOutput* outputs[] = {&scout};
    const live::LiveResult result = live::run_simulated(panel, source, outputs, record.frame_ms);
    if (!result.ended_by.empty()) throw Interrupted("stopped by " + result.ended_by + " before the flight was flown");
    return scout.strengths();
}

// The frame of the strongest arrow in a cruise once the climb has left the
// averages (else anywhere in it); none when the arrow never shows.
std::optional<std::size_t> strongest_arrow_frame(const std::vector<int>& strengths, const PhaseSpan& cruise,
                                                 std::int64_t frame_ms) {
    const std::size_t first = static_cast<std::size_t>(cruise.start_ms / frame_ms);
    const std::size_t end = std::min(static_cast<std::size_t>(cruise.end_ms / frame_ms), strengths.size());
    const std::size_t settled_frames = static_cast<std::size_t>(cruise_settled_ms / frame_ms);
    for (std::size_t from : {first + settled_frames, first}) {
        std::size_t best = 0;
        int strongest = 0;
        for (std::size_t f = from; f < end; ++f) {
            if (strengths[f] > strongest) {
                strongest = strengths[f];
                best = f;
            }
        }
        if (strongest > 0) return best;
    }
    return std::nullopt;
}

// The cruise pictures moved to a second after the speed-to-fly arrow stands
// out most in their cruise.
std::vector<KeyMoment> with_cruise_arrows(const FlightRecord& record) {
    const std::vector<int> strengths = arrow_strengths(record);
    std::vector<KeyMoment> moments = record.moments;
    for (KeyMoment& moment : moments) {
        if (moment.portrays != FlightPhase::glide_to_thermal) continue;
        for (const PhaseSpan& span : record.phases) {
            if (span.phase != FlightPhase::glide_to_thermal || moment.panel_time_ms < span.start_ms ||
                moment.panel_time_ms >= span.end_ms) {
                continue;
            }
            const std::optional<std::size_t> best = strongest_arrow_frame(strengths, span, record.frame_ms);
            if (!best) continue;
            const std::size_t shown = std::min(*best + static_cast<std::size_t>(1000 / record.frame_ms), record.samples.size() - 1);
            moment.panel_time_ms = record.samples[shown].panel_time_ms;
            moment.label += ", the speed-to-fly arrow";
        }
    }
    std::stable_sort(moments.begin(), moments.end(),
                     [](const KeyMoment& a, const KeyMoment& b) { return a.panel_time_ms < b.panel_time_ms; });
    return moments;
}

// The frames that become pictures: the key moments and the contact sheet's
// thumbnails, spread evenly from the first frame to the last.
struct PictureFrames {
    std::map<std::size_t, KeyMoment> moments;
    std::set<std::size_t> sheet;
};

PictureFrames picture_frames(const FlightRecord& record, const FlightOptions& options) {
    PictureFrames frames;
    if (!options.pictures) return frames;
    for (const KeyMoment& moment : with_cruise_arrows(record)) {
        frames.moments.emplace(static_cast<std::size_t>(moment.panel_time_ms / record.frame_ms), moment);
    }
    const std::size_t last_frame = record.samples.size() - 1;
    const int sheet_count = std::max(options.contact_sheet_pictures, 2);
    for (int k = 0; k < sheet_count; ++k) {
        frames.sheet.insert(last_frame * static_cast<std::size_t>(k) / static_cast<std::size_t>(sheet_count - 1));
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
    FlightFolder(const FlightOptions& options, const flight::FlightSource& source, const FlightRecord& record,
                 PictureFrames frames, ProgressLine& progress)
        : options_(options),
          source_(source),
          record_(record),
          frames_(std::move(frames)),
          progress_(progress),
          folder_(options.out, {"pictures"}),
          trace_(folder_.open("trace.csv")),
          title_("Built-in flight '" + record.scenario.name + "', seed " + std::to_string(record.scenario.seed)),
          end_ms_(record.samples.back().panel_time_ms) {
        // The folder shows one flight: an earlier flight's pictures that this one does not write again go.
        for (const std::filesystem::path& picture : numbered_pictures(options.out)) folder_.remove_at_commit(picture);
        if (!options.pictures) folder_.remove_at_commit("contact-sheet.png");
    }

    void show(const live::LiveFrame& frame) override {
        const FlightSample& sample = source_.sample();
        const bool at_end = source_.finished();
        const panel::InstrumentReadings shown = panel::read_instruments(frame.views);
        if (sample.panel_time_ms % options_.trace_every_ms == 0 || at_end) {
            trace_.add(sample.panel_time_ms, *source_.aircraft(), cockpit_state(*frame.variables), reader_.read(frame.views));
        }
        sound_.add_frame(audio::vario_needle_climb_mps(frame.views), record_.frame_ms);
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
        std::vector<PlotMarker> markers;
        for (std::size_t i = 0; i < pictures_.size(); ++i) {
            markers.push_back({seconds_of_ms(pictures_[i].second.panel_time_ms), std::to_string(i + 1)});
        }
        folder_.write("plot.png",
                      encode_png(draw_flight_plot(title_ + ": altitude, climb and speed to fly", plot_frames_, record_.phases, markers)));
        if (options_.pictures) {
            folder_.write("contact-sheet.png",
                          encode_png(draw_contact_sheet(title_ + ": the panel through the flight", thumbnails_, contact_sheet_columns)));
        }
        folder_.write("summary.txt",
                      flight_summary(record_, pictures_, options_.pictures, trace_.rows(), options_.trace_every_ms));
        folder_.write("pilot-clicks.csv", pilot_clicks_csv(record_.clicks));
        folder_.write("vario.wav", audio::wav_bytes(sound_.samples(), sound_.sample_rate_hz()));
        folder_.commit();
    }

    // What the folder holds, for the terminal.
    void list(std::ostream& out) const {
        out << (options_.out / "").string() << "\n";
        out << "  summary.txt, plot.png, " << (options_.pictures ? "contact-sheet.png, " : "") << "trace.csv ("
            << trace_.rows() << " rows), pilot-clicks.csv, vario.wav, " << pictures_.size() << " pictures in pictures/\n";
    }

private:
    void add_pictures(const FlightSample& sample, std::size_t frame, std::span<const GaugeView> views) {
        const auto moment = frames_.moments.find(frame);
        const bool in_sheet = frames_.sheet.count(frame) != 0;
        if (moment == frames_.moments.end() && !in_sheet) return;
        if (!renderer_) renderer_.emplace(views);
        if (moment != frames_.moments.end()) {
            const RgbImage panel = renderer_->picture(views);
            char name[96];
            std::snprintf(name, sizeof name, "pictures/%02zu-%s.png", pictures_.size() + 1, slug(moment->second.label).c_str());
            folder_.write(name, encode_png(captioned(panel, picture_caption(sample, moment->second.label))));
            pictures_.emplace_back(name, moment->second);
        }
        if (in_sheet) thumbnails_.push_back({renderer_->picture(views, thumbnail_scale), thumbnail_caption(sample)});
    }

    const FlightOptions& options_;
    const flight::FlightSource& source_;
    const FlightRecord& record_;
    const PictureFrames frames_;
    ProgressLine& progress_;
    FolderWrite folder_;
    panel::PanelTrace trace_;
    panel::PanelReader reader_;
    audio::VarioSoundTrack sound_;
    std::optional<PanelRenderer> renderer_;
    std::vector<PlotFrame> plot_frames_;
    std::vector<Thumbnail> thumbnails_;
    std::vector<std::pair<std::string, KeyMoment>> pictures_;
    const std::string title_;
    const std::int64_t end_ms_;
    std::int64_t last_ms_ = 0;
};

}  // namespace

int run_flight(const FlightOptions& options, std::ostream& out, std::ostream& errors) {
    try {
        if (options.out.empty()) throw std::runtime_error("--out needs a folder name ('.' for this folder)");
        const Scenario scenario = make_scenario(options.scenario, options.seed);
        const FlightRecord record = fly(scenario, options.frame_ms);
        std::filesystem::create_directories(options.out / "pictures");

        // The pictures' frames first: finding them flies the flight on a panel of its own.
        PictureFrames frames = picture_frames(record, options);
        flight::FlightSource source(scenario, options.frame_ms);
        live::LivePanel panel(source, default_start_wall_ms);
        std::optional<FlightFolder> folder;
        {
            ProgressLine progress(errors, options.progress_on_terminal);
            folder.emplace(options, source, record, std::move(frames), progress);
            live::LiveOutput* outputs[] = {&*folder};
            const live::LiveResult result = live::run_simulated(panel, source, outputs, options.frame_ms);
            if (!result.ended_by.empty()) {
                throw Interrupted("stopped by " + result.ended_by + " at " + clock_text(folder->last_ms()) + " of " +
                                  clock_text(folder->end_ms()));
            }
        }
        if (source.clicks_missed() > 0) {
            errors << "panel fly: " << source.clicks_missed() << " of the pilot's clicks hit no control\n";
        }
        folder->commit();
        folder->list(out);
        return 0;
    } catch (const Interrupted& stop) {
        errors << "panel fly: " << stop.what() << "; nothing written, " << (options.out / "").string()
               << " is as it was\n";
        return InterruptRequest::exit_code();
    } catch (const std::exception& error) {
        errors << "panel fly: " << error.what() << "\n";
        return 2;
    }
}

}  // namespace bench::flight
