// Finding the take-off, the strongest climb, the longest glide and the landing.
#include "bench/commands/replay_moments.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

namespace bench {
namespace {

// The climb is measured over this long, and pictured at its end, when the
// variometer's averages have taken it in.
constexpr double climb_window_s = 60.0;
constexpr double after_takeoff_s = 30.0;   // off the ground and climbing away
constexpr double before_landing_s = 10.0;
constexpr double detail_window_s = 600.0;
// Half of the detail window, so the climb's end normally falls in its middle.
constexpr double detail_after_climb_s = 300.0;

struct Climb {
    double end_s = 0.0;
    double rate_mps = 0.0;
};

// Spans are half open: a time on the border of two phases belongs to the later one, and a time
// outside every span is not circling.
bool circling_at(const log::LoggedFlight& flight, double time_s) {
    for (const LoggedSpan& span : flight.phases()) {
        if (time_s >= span.start_s && time_s < span.end_s) return span.phase == LoggedPhase::circling;
    }
    return false;
}

// The stretch of `climb_window_s` ending in a thermal with the greatest
// altitude gain: a climb on tow or a winch launch is not a thermal.
std::optional<Climb> strongest_climb(const log::LoggedFlight& flight) {
    const std::vector<LoggedState>& fixes = flight.fixes();
    std::optional<Climb> best;
    // The start of the sliding window. It only moves forward, which relies on the fixes being in
    // time order.
    std::size_t first = 0;
    for (std::size_t last = 0; last < fixes.size(); ++last) {
        if (fixes[last].time_s < flight.takeoff_s() || fixes[last].time_s > flight.landing_s()) continue;
        // Both ends of the window must be circling; what lies between them is not tested.
        if (!circling_at(flight, fixes[last].time_s) || !circling_at(flight, fixes[last].time_s - climb_window_s)) continue;
        while (fixes[first].time_s < std::max(fixes[last].time_s - climb_window_s, flight.takeoff_s())) ++first;
        const double span_s = fixes[last].time_s - fixes[first].time_s;
        // Fixes seldom lie exactly 60 s apart, so 54 s is enough: with a fix every 7 s the window
        // spans 56 s and counts, with one every 40 s it spans 40 s and does not. This also drops
        // windows cut short by the take-off and keeps the division below from a zero span.
        if (span_s < climb_window_s * 0.9) continue;
        const double rate = (fixes[last].altitude_m - fixes[first].altitude_m) / span_s;
        // Strictly greater, so the earliest of equal climbs wins.
        if (!best || rate > best->rate_mps) best = Climb{fixes[last].time_s, rate};
    }
    return best;
}

}  // namespace

std::vector<folder::ReplayMoment> replay_moments(const log::LoggedFlight& flight) {
    std::vector<folder::ReplayMoment> moments;
    char label[96];
    // A log that starts at or after the take-off has no such picture. In a flight shorter than 30
    // s the moment is held at the landing.
    if (flight.takeoff_s() > flight.first_s()) {
        moments.push_back({std::min(flight.takeoff_s() + after_takeoff_s, flight.landing_s()), "take-off"});
    }
    // Circling without any gain gives no moment.
    if (const std::optional<Climb> climb = strongest_climb(flight); climb && climb->rate_mps > 0.0) {
        std::snprintf(label, sizeof label, "strongest climb: %.1f m/s over %.0f s", climb->rate_mps, climb_window_s);
        moments.push_back({climb->end_s, label});
    }
    const LoggedSpan* longest = nullptr;
    for (const LoggedSpan& span : flight.phases()) {
        if (span.phase == LoggedPhase::straight && (longest == nullptr || span.end_s - span.start_s > longest->end_s - longest->start_s)) {
            longest = &span;
        }
    }
    if (longest != nullptr) {
        const LoggedState from = flight.at(longest->start_s), to = flight.at(longest->end_s);
        std::snprintf(label, sizeof label, "longest glide: %.0f s straight, %+.0f m", longest->end_s - longest->start_s,
                      to.altitude_m - from.altitude_m);
        // Pictured halfway: a glide from 1000 s to 1600 s is shown at 1300 s.
        moments.push_back({(longest->start_s + longest->end_s) / 2.0, label});
    }
    if (flight.landing_s() < flight.last_s()) {
        moments.push_back({std::max(flight.landing_s() - before_landing_s, flight.takeoff_s()), "landing"});
    }
    // The climb may come before or after the glide, so the order is settled here; equal times keep
    // the order they were added in.
    std::stable_sort(moments.begin(), moments.end(),
                     [](const folder::ReplayMoment& a, const folder::ReplayMoment& b) { return a.log_time_s < b.log_time_s; });
    return moments;
}

folder::TimeWindow detail_window(const log::LoggedFlight& flight) {
    const double first = flight.takeoff_s(), last = flight.landing_s();
    // The whole log is returned here, with the time on the ground at both ends. Past this line the
    // flight exceeds 600 s, which the clamp below needs for its lower bound not to pass its upper
    // one.
    if (last - first <= detail_window_s) return {flight.first_s(), flight.last_s()};
    const std::optional<Climb> climb = strongest_climb(flight);
    // With take-off at 1000 s, landing at 8000 s and a climb ending at 3000 s, the window is 2700
    // to 3300 s. A climb ending at 1200 s would give 1500 s, raised to 1600 s so that the window
    // starts at the take-off.
    const double end = std::clamp((climb ? climb->end_s : first) + detail_after_climb_s, first + detail_window_s, last);
    return {end - detail_window_s, end};
}

}  // namespace bench
