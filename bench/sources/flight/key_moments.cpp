// Choosing the moments of a flight worth a picture, from its phases.
#include <algorithm>
#include <string>

#include "bench/sources/flight/flight_model.h"

namespace bench::flight {
namespace {

constexpr std::int64_t before_takeoff_lead_ms = 500;
constexpr std::int64_t startup_shown_ms = 11000;       // power-on comes a second into the roll; start-up lasts 16 s
constexpr std::int64_t after_release_ms = 3000;
constexpr std::int64_t least_climb_shown_ms = 45000;   // the average climb needs half a minute to settle
constexpr std::int64_t final_glide_armed_ms = 45000;   // clicks, arming, and the countdown under way
constexpr std::int64_t into_pause_ms = 8000;
constexpr std::int64_t after_rest_ms = 10000;

// Binary search for the first sample at or after the given time, so the samples must be in
// panel-time order. A time past the last sample gives null; one before the first gives the first
// sample.
const FlightSample* sample_at(const FlightRecord& record, std::int64_t panel_time_ms) {
    auto found = std::lower_bound(record.samples.begin(), record.samples.end(), panel_time_ms,
                                  [](const FlightSample& s, std::int64_t t) { return s.panel_time_ms < t; });
    return found == record.samples.end() ? nullptr : &*found;
}

// The climb index picks a climb, and that climb's thermal index picks the name. A climb index
// below zero or past the last climb gets the neutral wording instead.
std::string thermal_name(const FlightRecord& record, int climb_index) {
    const Scenario& scenario = record.scenario;
    if (climb_index < 0 || climb_index >= static_cast<int>(scenario.climbs.size())) return "a thermal";
    return scenario.thermals[static_cast<std::size_t>(scenario.climbs[static_cast<std::size_t>(climb_index)].thermal)].name;
}

}  // namespace

std::vector<KeyMoment> key_moments(const FlightRecord& record) {
    std::vector<KeyMoment> moments;
    auto add = [&](std::int64_t at_ms, std::string label, FlightPhase portrays) {
        // A moment beyond the last sample is dropped, so a record that ends early yields fewer
        // moments. The requested time is stored, not that of the sample found.
        if (sample_at(record, at_ms) != nullptr) moments.push_back({at_ms, std::move(label), portrays});
    };
    bool final_glide_seen = false;
    for (const PhaseSpan& span : record.phases) {
        const std::int64_t length_ms = span.end_ms - span.start_ms;
        const FlightSample* first = sample_at(record, span.start_ms);
        switch (span.phase) {
            case FlightPhase::before_takeoff:
                add(span.end_ms - before_takeoff_lead_ms, "on the ground: altimeter set, radio tuned", span.phase);
                break;
            case FlightPhase::takeoff_roll:
                // Timed from the start of the roll but filed under tow, unlike the other moments,
                // which carry their own span's phase.
                add(span.start_ms + startup_shown_ms, "aerotow: the variometer starting up", FlightPhase::tow);
                break;
            case FlightPhase::tow:
                add(span.end_ms + after_release_ms, "released from tow", span.phase);
                break;
            case FlightPhase::circling:
                if (length_ms >= least_climb_shown_ms) {
                    // The later of 45 s and 60 % of the climb: a climb of 60 s is shown at 45 s,
                    // one of 200 s at 120 s. The length test above keeps the moment inside the
                    // span.
                    add(span.start_ms + std::max(least_climb_shown_ms, length_ms * 6 / 10),
                        "climbing in " + thermal_name(record, first->climb_index), span.phase);
                }
                break;
            case FlightPhase::glide_to_thermal:
                add(span.start_ms + length_ms / 2, "cruise to " + thermal_name(record, first->climb_index), span.phase);
                break;
            case FlightPhase::final_glide:
                if (!final_glide_seen) {
                    final_glide_seen = true;
                    add(span.start_ms + final_glide_armed_ms, "final glide", span.phase);
                    // In a 600 s glide the two moments fall at 45 s and 450 s. In one shorter than
                    // 60 s this one comes before the arming moment, and the sort below puts them
                    // in order.
                    add(span.start_ms + length_ms * 3 / 4, "final glide, the goal ahead", span.phase);
                }
                break;
            case FlightPhase::circuit:
                add(span.start_ms + 2000, "arrival over the goal", span.phase);
                break;
            case FlightPhase::landing_roll:
                add(span.start_ms + 1000, "landing roll", span.phase);
                break;
            case FlightPhase::at_rest:
                add(span.start_ms + after_rest_ms, "at rest: the variometer has switched itself off", span.phase);
                break;
            default:
                break;
        }
    }
    for (const FlightSample& sample : record.samples) {
        // The first paused sample stands for the pause; without the break, each later paused
        // sample would add a moment of its own.
        if (sample.paused) {
            add(sample.panel_time_ms + into_pause_ms, "paused: the variometer frozen", sample.phase);
            break;
        }
    }
    // The pause is appended last and fixed offsets can reach past the end of a span, so insertion
    // order is not time order. Moments at equal times keep their insertion order.
    std::stable_sort(moments.begin(), moments.end(),
                     [](const KeyMoment& a, const KeyMoment& b) { return a.panel_time_ms < b.panel_time_ms; });
    return moments;
}

}  // namespace bench::flight
