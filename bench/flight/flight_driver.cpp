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
#include "bench/flight/contact_sheet.h"
#include "bench/flight/chart_canvas.h"
#include "bench/flight/flight_plot.h"
#include "bench/flight/flight_summary.h"
#include "bench/flight/flight_replay.h"
#include "bench/flight/flight_trace.h"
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
// frame, found by a first replay of the flight: the arrow is the instrument's
// own reading, which the flight does not know beforehand. 0 where it is blank.
std::vector<int> arrow_strengths(const FlightRecord& record) {
    std::vector<int> strengths(record.samples.size(), 0);
    FlightReplay scout(record);
    while (true) {
        const std::optional<int> arrow = read_instruments(scout.views()).stf_arrow;
        if (arrow && *arrow != zendavar::image_blank) strengths[scout.frame_index()] = std::abs(*arrow - zendavar::arrow_none);
        if (scout.at_end()) break;
        scout.next_frame();
    }
    return strengths;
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

// A flight's own pictures are "pictures/NN-name.png". Those of an earlier
// flight into the same folder that this one did not write again go, so that
// the folder shows one flight; every other file stays.
void remove_earlier_pictures(const std::filesystem::path& folder, const std::vector<std::string>& written) {
    const std::set<std::string> kept(written.begin(), written.end());
    for (const auto& entry : std::filesystem::directory_iterator(folder / "pictures")) {
        const std::string name = entry.path().filename().string();
        const bool flight_picture = name.size() > 7 && std::isdigit(static_cast<unsigned char>(name[0])) &&
                                    std::isdigit(static_cast<unsigned char>(name[1])) && name[2] == '-' &&
                                    name.ends_with(".png");
        if (flight_picture && entry.is_regular_file() && kept.count("pictures/" + name) == 0)
            std::filesystem::remove(entry.path());
    }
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

// "panel fly: 6:09 of 24:10  circling        1070 m   92 km/h", over itself.
void show_progress(std::ostream& errors, const FlightSample& sample, std::int64_t end_ms) {
    char line[160];
    std::snprintf(line, sizeof line, "\rpanel fly: %s of %s  %-14s %5.0f m %4.0f km/h ",
                  clock_text(sample.panel_time_ms).c_str(), clock_text(end_ms).c_str(),
                  std::string(phase_name(sample.phase)).c_str(), sample.glider.altitude_m, sample.glider.airspeed_kmh);
    errors << line << std::flush;
}

// The flight's folder as the replay fills it frame by frame: the trace, the
// sound, the plot's series and the pictures; then the files written whole.
class FlightFolder {
public:
    FlightFolder(const FlightOptions& options, const Scenario& scenario, const FlightRecord& record, PictureFrames frames)
        : options_(options),
          record_(record),
          frames_(std::move(frames)),
          trace_(options.out / "trace.csv"),
          title_("Built-in flight '" + scenario.name + "', seed " + std::to_string(scenario.seed)) {}

    void add_frame(FlightReplay& replay) {
        const FlightSample& sample = replay.sample();
        const std::size_t frame = replay.frame_index();
        const std::vector<GaugeView> views = replay.views();
        const InstrumentReadings shown = read_instruments(views);
        const PublishInputs published = replay.publish_inputs();
        if (sample.panel_time_ms % options_.trace_every_ms == 0 || replay.at_end()) {
            trace_.add(sample, published, read_panel(views));
        }
        sound_.add_frame(audio::vario_needle_climb_mps(views), record_.frame_ms);
        plot_frames_.push_back({static_cast<double>(sample.panel_time_ms) / 1000.0, sample.phase, sample.paused,
                                sample.glider.altitude_m, shown.altimeter_m, shown.required_altitude_m,
                                sample.glider.energy_rate_mps, shown.vario_needle_mps, shown.average_climb_mps,
                                sample.glider.airspeed_kmh, sample.speed_to_fly_kmh, shown.stf_arrow});
        add_pictures(sample, frame, views);
    }

    void finish() {
        std::vector<PlotMarker> markers;
        for (std::size_t i = 0; i < pictures_.size(); ++i) {
            markers.push_back({static_cast<double>(pictures_[i].second.panel_time_ms) / 1000.0, std::to_string(i + 1)});
        }
        write_png(draw_flight_plot(title_ + ": altitude, climb and speed to fly", plot_frames_, record_.phases, markers),
                  options_.out / "plot.png");
        if (options_.pictures) {
            write_png(draw_contact_sheet(title_ + ": the panel through the flight", thumbnails_, contact_sheet_columns),
                      options_.out / "contact-sheet.png");
        }
        write_summary(options_.out / "summary.txt", record_, pictures_, options_.pictures, trace_.rows(),
                      options_.trace_every_ms);
        write_pilot_clicks(options_.out / "pilot-clicks.csv", record_.clicks);
        trace_.finish();
        sound_.write(options_.out / "vario.wav");
        std::vector<std::string> written;
        for (const auto& picture : pictures_) written.push_back(picture.first);
        remove_earlier_pictures(options_.out, written);
        if (!options_.pictures) std::filesystem::remove(options_.out / "contact-sheet.png");
    }

    // What the folder holds, for the terminal.
    void list(std::ostream& out) const {
        out << (options_.out / "").string() << "\n";
        out << "  summary.txt, plot.png, " << (options_.pictures ? "contact-sheet.png, " : "") << "trace.csv ("
            << trace_.rows() << " rows), pilot-clicks.csv, vario.wav, " << pictures_.size() << " pictures in pictures/\n";
    }

private:
    void add_pictures(const FlightSample& sample, std::size_t frame, const std::vector<GaugeView>& views) {
        const auto moment = frames_.moments.find(frame);
        const bool in_sheet = frames_.sheet.count(frame) != 0;
        if (moment == frames_.moments.end() && !in_sheet) return;
        if (!renderer_) renderer_.emplace(views);
        if (moment != frames_.moments.end()) {
            const RgbImage panel = renderer_->picture(views);
            char name[96];
            std::snprintf(name, sizeof name, "pictures/%02zu-%s.png", pictures_.size() + 1, slug(moment->second.label).c_str());
            write_png(captioned(panel, picture_caption(sample, moment->second.label)), options_.out / name);
            pictures_.emplace_back(name, moment->second);
        }
        if (in_sheet) thumbnails_.push_back({renderer_->picture(views, thumbnail_scale), thumbnail_caption(sample)});
    }

    const FlightOptions& options_;
    const FlightRecord& record_;
    const PictureFrames frames_;
    FlightTrace trace_;
    audio::VarioSoundTrack sound_;
    std::optional<PanelRenderer> renderer_;
    std::vector<PlotFrame> plot_frames_;
    std::vector<Thumbnail> thumbnails_;
    std::vector<std::pair<std::string, KeyMoment>> pictures_;
    const std::string title_;
};

}  // namespace

int run_flight(const FlightOptions& options, std::ostream& out, std::ostream& errors) {
    try {
        if (options.out.empty()) throw std::runtime_error("--out needs a folder name ('.' for this folder)");
        const Scenario scenario = make_scenario(options.scenario, options.seed);
        const FlightRecord record = fly(scenario, options.frame_ms);
        std::filesystem::create_directories(options.out / "pictures");

        // The pictures' frames first: finding them replays the flight on a panel of its own.
        PictureFrames frames = picture_frames(record, options);
        FlightReplay replay(record);
        FlightFolder folder(options, scenario, record, std::move(frames));
        const std::int64_t end_ms = record.samples.back().panel_time_ms;
        while (true) {
            folder.add_frame(replay);
            const FlightSample& sample = replay.sample();
            if (options.progress && (sample.panel_time_ms % progress_every_ms == 0 || replay.at_end())) {
                show_progress(errors, sample, end_ms);
            }
            if (replay.at_end()) break;
            replay.next_frame();
        }
        if (options.progress) errors << "\n";
        if (replay.missed_clicks() > 0) {
            errors << "panel fly: " << replay.missed_clicks() << " of the pilot's clicks hit no control\n";
        }
        folder.finish();
        folder.list(out);
        return 0;
    } catch (const std::exception& error) {
        if (options.progress) errors << "\n";
        errors << "panel fly: " << error.what() << "\n";
        return 2;
    }
}

}  // namespace bench::flight
