// Taking the key pictures as the flight goes by.
#include "bench/outputs/folder/key_pictures.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "bench/panel/panel_readings.h"
#include "zendavar/instrument.h"

namespace bench::folder {
namespace {

// Chooses and draws pictures in a single pass, without keeping earlier panel views. The
// constructor turns the outline's moments and glide phases into frame ranges, so the outline must
// be complete and frame_ms above 0 by then. take() updates each running cruise's strongest arrow,
// then draws whatever falls due at that frame; finish() settles on one picture per moment and
// moves the pictures out, so it is called once, after the last frame. The flight is held by
// reference and must outlive the object.
constexpr std::int64_t ms_per_second = 1000;

// How far the speed-to-fly arrow stands from "no arrow"; 0 where it is blank.
int arrow_strength(std::span<const GaugeView> views) {
    const std::optional<int> arrow = panel::read_instruments(views).stf_arrow;
    // The distance is absolute, so an arrow up and an arrow down of the same size count alike.
    return arrow && *arrow != zendavar::image_blank ? std::abs(*arrow - zendavar::arrow_none) : 0;
}

}  // namespace

KeyPictures::KeyPictures(const FlownFlight& flight, Draw draw)
    : flight_(flight),
      draw_(std::move(draw)),
      shown_after_frames_(static_cast<std::size_t>(ms_per_second / flight.frame_ms)),
      at_moment_(flight.outline.moments.size()) {
    const auto frame_of = [&](std::int64_t ms) { return static_cast<std::size_t>(ms / flight.frame_ms); };
    for (std::size_t m = 0; m < flight.outline.moments.size(); ++m) {
        const KeyMoment& moment = flight.outline.moments[m];
        if (moment.portrays != FlightPhase::glide_to_thermal) continue;
        for (const PhaseSpan& span : flight.outline.phases) {
            // A span holds its start but not its end, so a moment on the border of two phases
            // belongs to the later one.
            if (span.phase != FlightPhase::glide_to_thermal || moment.panel_time_ms < span.start_ms ||
                moment.panel_time_ms >= span.end_ms) {
                continue;
            }
            Cruise cruise;
            cruise.moment_index = m;
            cruise.end = std::min(frame_of(span.end_ms), flight.frames.size());
            cruise.anywhere.from = frame_of(span.start_ms);
            // With 50 ms frames a cruise starting at 100000 ms has anywhere.from 2000 and
            // settled.from 2600. In a cruise shorter than that wait, settled.from lies at or past
            // the end, so settled stays at strength 0 and finish() falls back to anywhere.
            cruise.settled.from = cruise.anywhere.from + frame_of(cruise_settled_ms);
            cruises_.push_back(cruise);
        }
    }
}

void KeyPictures::follow_arrow(Cruise& cruise, std::size_t frame, int strength) {
    for (Strongest* strongest : {&cruise.settled, &cruise.anywhere}) {
        // Strictly greater: of equally strong arrows the first keeps its frame, and strength 0 is
        // never recorded.
        if (frame >= strongest->from && frame < cruise.end && strength > strongest->strength) {
            strongest->strength = strength;
            strongest->frame = frame;
        }
    }
}

void KeyPictures::take_due(Strongest& strongest, const KeyMoment& moment, std::size_t frame, const FlownFrame& sample,
                           std::span<const GaugeView> views) {
    if (strongest.strength == 0) return;
    // At 50 ms a frame, an arrow strongest at frame 700 is drawn at 720; a stronger one at 710
    // moves that to 730. The cap at the last frame still gives an arrow near the flight's end its
    // picture.
    const std::size_t due = std::min(strongest.frame + shown_after_frames_, flight_.frames.size() - 1);
    if (due != frame) return;
    KeyMoment shown = moment;
    shown.panel_time_ms = sample.panel_time_ms;
    shown.label += ", the speed-to-fly arrow";
    strongest.picture = KeyPicture{shown, draw_(views, sample, shown.label)};
}

void KeyPictures::take(std::size_t frame, const FlownFrame& sample, std::span<const GaugeView> views) {
    std::optional<int> strength;
    for (Cruise& cruise : cruises_) {
        if (frame < cruise.anywhere.from || frame >= cruise.end) continue;
        if (!strength) strength = arrow_strength(views);
        follow_arrow(cruise, frame, *strength);
    }
    // Runs after the arrows are followed, since an arrow first seen on the last frame is due on
    // that same frame. Cruises already over are included, because their picture can fall due
    // shortly after their end.
    for (Cruise& cruise : cruises_) {
        const KeyMoment& moment = flight_.outline.moments[cruise.moment_index];
        take_due(cruise.settled, moment, frame, sample, views);
        take_due(cruise.anywhere, moment, frame, sample, views);
    }
    for (std::size_t m = 0; m < flight_.outline.moments.size(); ++m) {
        const KeyMoment& moment = flight_.outline.moments[m];
        // Division rounds down: at 50 ms a frame, a moment at 1234 ms is drawn at frame 24, which
        // starts at 1200 ms.
        if (static_cast<std::size_t>(moment.panel_time_ms / flight_.frame_ms) == frame) {
            at_moment_[m] = KeyPicture{moment, draw_(views, sample, moment.label)};
        }
    }
}

std::vector<KeyPicture> KeyPictures::finish() {
    // Each moment's picture: a cruise's at its strongest arrow where it showed one.
    for (Cruise& cruise : cruises_) {
        std::optional<KeyPicture>& chosen = at_moment_[cruise.moment_index];
        if (cruise.settled.strength > 0) chosen = std::move(cruise.settled.picture);
        else if (cruise.anywhere.strength > 0) chosen = std::move(cruise.anywhere.picture);
    }
    std::vector<KeyPicture> taken;
    for (std::optional<KeyPicture>& picture : at_moment_) {
        if (picture) taken.push_back(std::move(*picture));
    }
    // Cruise pictures carry the time they were drawn, which can put them out of the outline's
    // order.
    std::stable_sort(taken.begin(), taken.end(),
                     [](const KeyPicture& a, const KeyPicture& b) { return a.moment.panel_time_ms < b.moment.panel_time_ms; });
    // One picture a frame: of two moments at one frame the first in time order stays.
    std::map<std::int64_t, KeyPicture> by_frame;
    for (KeyPicture& picture : taken) by_frame.emplace(picture.moment.panel_time_ms / flight_.frame_ms, std::move(picture));
    std::vector<KeyPicture> pictures;
    for (auto& [frame, picture] : by_frame) pictures.push_back(std::move(picture));
    return pictures;
}

}  // namespace bench::folder
