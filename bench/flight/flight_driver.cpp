// Flying the flight on the panel and writing its folder.
#include "bench/flight/flight_driver.h"

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <iostream>
#include <map>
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

// The cruise pictures at the moment the variometer's speed-to-fly arrow
// stands out most, found by a first replay of the flight: the arrow is the
// instrument's own reading, which the flight does not know beforehand.
std::vector<KeyMoment> with_cruise_arrows(const FlightRecord& record) {
    std::vector<int> arrow_strength(record.samples.size(), 0);
    FlightReplay scout(record);
    while (true) {
        const std::optional<int> arrow = read_instruments(scout.views()).stf_arrow;
        if (arrow && *arrow != zendavar::image_blank) arrow_strength[scout.frame_index()] = std::abs(*arrow - zendavar::arrow_none);
        if (scout.at_end()) break;
        scout.next_frame();
    }
    std::vector<KeyMoment> moments = record.moments;
    const std::size_t settled_frames = static_cast<std::size_t>(cruise_settled_ms / record.frame_ms);
    for (KeyMoment& moment : moments) {
        if (moment.portrays != FlightPhase::glide_to_thermal) continue;
        for (const PhaseSpan& span : record.phases) {
            if (span.phase != FlightPhase::glide_to_thermal || moment.panel_time_ms < span.start_ms ||
                moment.panel_time_ms >= span.end_ms) {
                continue;
            }
            // The strongest arrow of the cruise once the climb has left the
            // averages (else anywhere in it), a second after it first shows.
            const std::size_t first = static_cast<std::size_t>(span.start_ms / record.frame_ms);
            const std::size_t end = std::min(static_cast<std::size_t>(span.end_ms / record.frame_ms), arrow_strength.size());
            std::size_t best = 0;
            int strongest = 0;
            for (std::size_t from : {first + settled_frames, first}) {
                for (std::size_t f = from; f < end; ++f) {
                    if (arrow_strength[f] > strongest) {
                        strongest = arrow_strength[f];
                        best = f;
                    }
                }
                if (strongest > 0) break;
            }
            if (strongest > 0) {
                const std::size_t shown = std::min(best + static_cast<std::size_t>(1000 / record.frame_ms), record.samples.size() - 1);
                moment.panel_time_ms = record.samples[shown].panel_time_ms;
                moment.label += ", the speed-to-fly arrow";
            }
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

}  // namespace

int run_flight(const FlightOptions& options, std::ostream& out, std::ostream& errors) {
    try {
        if (options.out.empty()) throw std::runtime_error("--out needs a folder name ('.' for this folder)");
        const Scenario scenario = make_scenario(options.scenario, options.seed);
        const FlightRecord record = fly(scenario, options.frame_ms);
        std::filesystem::create_directories(options.out / "pictures");

        // Which frames become pictures.
        std::map<std::size_t, KeyMoment> moment_frames;
        const std::size_t last_frame = record.samples.size() - 1;
        std::set<std::size_t> sheet_frames;
        if (options.pictures) {
            for (const KeyMoment& moment : with_cruise_arrows(record)) {
                moment_frames.emplace(static_cast<std::size_t>(moment.panel_time_ms / record.frame_ms), moment);
            }
            const int sheet_count = std::max(options.contact_sheet_pictures, 2);
            for (int k = 0; k < sheet_count; ++k) {
                sheet_frames.insert(last_frame * static_cast<std::size_t>(k) / static_cast<std::size_t>(sheet_count - 1));
            }
        }

        FlightReplay replay(record);
        FlightTrace trace(options.out / "trace.csv");
        audio::VarioSoundTrack sound;
        std::optional<PanelRenderer> panel_renderer;
        std::vector<PlotFrame> plot_frames;
        std::vector<Thumbnail> thumbnails;
        std::vector<std::pair<std::string, KeyMoment>> pictures;
        const std::int64_t end_ms = record.samples.back().panel_time_ms;
        const std::string title = "Built-in flight '" + scenario.name + "', seed " + std::to_string(scenario.seed);

        while (true) {
            const FlightSample& sample = replay.sample();
            const std::size_t frame = replay.frame_index();
            const std::vector<GaugeView> views = replay.views();
            const InstrumentReadings shown = read_instruments(views);
            const PublishInputs published = replay.publish_inputs();

            if (sample.panel_time_ms % options.trace_every_ms == 0 || frame == last_frame) {
                trace.add(sample, published, read_panel(views));
            }
            sound.add_frame(audio::vario_needle_climb_mps(views), record.frame_ms);
            plot_frames.push_back({static_cast<double>(sample.panel_time_ms) / 1000.0, sample.phase, sample.paused,
                                   sample.glider.altitude_m, shown.altimeter_m, shown.required_altitude_m,
                                   sample.glider.energy_rate_mps, shown.vario_needle_mps, shown.average_climb_mps,
                                   sample.glider.airspeed_kmh, sample.speed_to_fly_kmh, shown.stf_arrow});

            const auto moment = moment_frames.find(frame);
            const bool in_sheet = sheet_frames.count(frame) != 0;
            if (moment != moment_frames.end() || in_sheet) {
                if (!panel_renderer) panel_renderer.emplace(views);
                if (moment != moment_frames.end()) {
                    const RgbImage panel = panel_renderer->picture(views);
                    char name[96];
                    std::snprintf(name, sizeof name, "pictures/%02zu-%s.png", pictures.size() + 1,
                                  slug(moment->second.label).c_str());
                    write_png(captioned(panel, picture_caption(sample, moment->second.label)), options.out / name);
                    pictures.emplace_back(name, moment->second);
                }
                if (in_sheet) thumbnails.push_back({panel_renderer->picture(views, thumbnail_scale), thumbnail_caption(sample)});
            }
            if (options.progress && (sample.panel_time_ms % progress_every_ms == 0 || frame == last_frame)) {
                char line[160];
                std::snprintf(line, sizeof line, "\rpanel fly: %s of %s  %-14s %5.0f m %4.0f km/h ",
                              clock_text(sample.panel_time_ms).c_str(), clock_text(end_ms).c_str(),
                              std::string(phase_name(sample.phase)).c_str(), sample.glider.altitude_m,
                              sample.glider.airspeed_kmh);
                errors << line << std::flush;
            }
            if (replay.at_end()) break;
            replay.next_frame();
        }
        if (options.progress) errors << "\n";
        if (replay.missed_clicks() > 0) {
            errors << "panel fly: " << replay.missed_clicks() << " of the pilot's clicks hit no control\n";
        }

        std::vector<PlotMarker> markers;
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            markers.push_back({static_cast<double>(pictures[i].second.panel_time_ms) / 1000.0, std::to_string(i + 1)});
        }
        write_png(draw_flight_plot(title + ": altitude, climb and speed to fly", plot_frames, record.phases, markers),
                  options.out / "plot.png");
        if (options.pictures) {
            write_png(draw_contact_sheet(title + ": the panel through the flight", thumbnails, contact_sheet_columns),
                      options.out / "contact-sheet.png");
        }
        write_summary(options.out / "summary.txt", record, pictures, options.pictures, trace.rows(),
                      options.trace_every_ms);
        write_pilot_clicks(options.out / "pilot-clicks.csv", record.clicks);
        trace.finish();
        sound.write(options.out / "vario.wav");
        std::vector<std::string> written;
        for (const auto& picture : pictures) written.push_back(picture.first);
        remove_earlier_pictures(options.out, written);
        if (!options.pictures) std::filesystem::remove(options.out / "contact-sheet.png");

        out << (options.out / "").string() << "\n";
        out << "  summary.txt, plot.png, " << (options.pictures ? "contact-sheet.png, " : "") << "trace.csv ("
            << trace.rows() << " rows), pilot-clicks.csv, vario.wav, " << pictures.size() << " pictures in pictures/\n";
        return 0;
    } catch (const std::exception& error) {
        if (options.progress) errors << "\n";
        errors << "panel fly: " << error.what() << "\n";
        return 2;
    }
}

}  // namespace bench::flight
