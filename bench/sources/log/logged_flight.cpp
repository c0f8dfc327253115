// Deriving the host's view of the flight from the log's fixes.
#include "bench/sources/log/logged_flight.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "bench/atmosphere/standard_atmosphere.h"
#include "bench/sources/log/logged_value_bounds.h"

namespace bench::log {
namespace {

// The vertical speed at a fix is the slope of the straight line that fits
// the altitudes this far either side of it best: whole metres logged once a
// second differ by steps of 1 m/s, which a host's smooth vertical speed does not.
constexpr double slope_half_window_s = 2.0;
// Moving over the ground faster than this for this long is flying (or the take-off roll).
constexpr double moving_speed_kmh = 30.0;
constexpr double moving_for_s = 10.0;
// Without positions: leaving the start altitude by this much is flying.
constexpr double airborne_height_m = 30.0;
// Kept well below airborne_height_m: the 30 m prove that a flight took place, and the search then
// goes back to within 5 m of the field to put the take-off at the start of the climb.
constexpr double near_field_height_m = 5.0;
// The field's elevation from the GNSS fixes this long before the take-off.
constexpr double field_window_s = 120.0;
// Turning through this much within the window around a fix is circling.
constexpr double circling_window_s = 30.0;
// Over the 30 s window this is a mean of 5 degrees a second, a full circle in 72 s; slower turns
// count as straight flight.
constexpr double circling_turn_deg = 150.0;

constexpr double earth_radius_m = 6371000.0;
constexpr double kelvin_at_zero_c = 273.15;
constexpr double sea_level_density_kg_m3 = 1.225;
constexpr double air_gas_constant_j_kg_k = 287.05;
constexpr double pi = 3.14159265358979323846;

double radians(double degrees) { return degrees * pi / 180.0; }

// Distance and bearing between two positions on a sphere, good for fixes a few seconds apart.
double ground_distance_m(const IgcFix& a, const IgcFix& b) {
    // Treats the patch between the fixes as flat. A degree of longitude shrinks with the cosine of
    // the mean latitude: about 111 km at the equator, half of that at 60 degrees.
    const double north = radians(b.latitude_deg - a.latitude_deg) * earth_radius_m;
    const double east = radians(b.longitude_deg - a.longitude_deg) * earth_radius_m *
                        std::cos(radians((a.latitude_deg + b.latitude_deg) / 2.0));
    return std::hypot(north, east);
}

// Only the ratio of north to east matters here, so degrees do without a conversion to metres. The
// result runs from -180 to 180, with north 0 and east 90; callers wrap it as they need.
double bearing_deg(const IgcFix& a, const IgcFix& b) {
    const double north = b.latitude_deg - a.latitude_deg;
    const double east = (b.longitude_deg - a.longitude_deg) * std::cos(radians((a.latitude_deg + b.latitude_deg) / 2.0));
    return std::atan2(east, north) * 180.0 / pi;
}

// Takes a copy, so the caller's order survives the sort. The list must not be empty; with an even
// count the upper of the two middle values is returned, 3 for {1, 2, 3, 4}.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double mix(double a, double b, double share) { return a + (b - a) * share; }

// With one side missing there is nothing to interpolate: the nearer fix's value is taken if it has
// one, else the other's. The result is empty only when both are.
std::optional<double> mix(std::optional<double> a, std::optional<double> b, double share) {
    if (a && b) return mix(*a, *b, share);
    return share < 0.5 ? (a ? a : b) : (b ? b : a);
}

}  // namespace

// Scales the true airspeed by the square root of the air density over that at sea level, the
// density coming from the ideal gas law. At half the sea-level density, 100 km/h true reads about
// 70.7 km/h.
double indicated_airspeed_kmh(double true_airspeed_kmh, double pressure_altitude_m,
                              std::optional<double> outside_temperature_c) {
    const double pressure_pa = atmosphere::standard_atmosphere_pressure_hpa(pressure_altitude_m) * 100.0;
    const double temperature_k = outside_temperature_c ? *outside_temperature_c + kelvin_at_zero_c
                                                       : atmosphere::standard_atmosphere_temperature_k(pressure_altitude_m);
    const double density = pressure_pa / (air_gas_constant_j_kg_k * temperature_k);
    return true_airspeed_kmh * std::sqrt(density / sea_level_density_kg_m3);
}

// Keeps the usable fixes, then derives the rest in an order that matters: the take-off search
// reads the ground speeds, and the phases and on_ground read the take-off and landing times.
// fixes_[i] and used[i] stay the same fix throughout, which the derive methods rely on.
LoggedFlight::LoggedFlight(const IgcLog& log, const std::string& name) {
    // An altitude of exactly 0 counts as not recorded here. A single non-zero value within bounds
    // is enough to take the pressure altitude for the whole log, so the two altitude scales are
    // never mixed from fix to fix.
    const bool has_pressure = std::any_of(log.fixes.begin(), log.fixes.end(), [](const IgcFix& fix) {
        return fix.pressure_altitude_m != 0.0 && altitude_bounds_m.hold(fix.pressure_altitude_m);
    });
    altitude_source_ = has_pressure ? AltitudeSource::pressure : AltitudeSource::gnss;
    std::vector<const IgcFix*> used;
    for (const IgcFix& fix : log.fixes) {
        if (!fix.valid) ++invalid_fixes_;
        // Without a pressure sensor the altitude is the satellites', which a bad fix does not give.
        if (altitude_source_ == AltitudeSource::gnss && !fix.valid) {
            ++fixes_left_out_;
            continue;
        }
        const double altitude_m = altitude_source_ == AltitudeSource::pressure ? fix.pressure_altitude_m : fix.gnss_altitude_m;
        if (!altitude_bounds_m.hold(altitude_m)) {
            ++out_of_bounds_.altitudes;
            continue;
        }
        // These pointers lead into log.fixes and serve only while the constructor runs; what must
        // outlast it is copied into fixes_.
        used.push_back(&fix);
    }
    if (used.empty()) {
        throw std::runtime_error(name + ": no usable fixes (" + std::to_string(log.fixes.size()) + " fix records, " +
                                 std::to_string(fixes_left_out_) + " of them without a valid GNSS fix, " +
                                 std::to_string(out_of_bounds_.altitudes) + " with an impossible altitude, " +
                                 std::to_string(log.problem_count) + " lines skipped)");
    }
    for (const IgcFix* fix : used) {
        LoggedState state;
        state.time_s = fix->time_s;
        state.altitude_m = altitude_source_ == AltitudeSource::pressure ? fix->pressure_altitude_m : fix->gnss_altitude_m;
        // In a pressure log a fix marked 'V' stays for its altitude but gets no position, so later
        // steps must test for one.
        if (fix->valid) state.position = AircraftPosition{fix->latitude_deg, fix->longitude_deg, 0.0, std::nullopt};
        fixes_.push_back(state);
    }
    derive_vertical_speeds();
    derive_speeds(log, used);
    find_takeoff_and_landing();
    find_phases(used);

    std::vector<double> gnss, logged;
    for (std::size_t i = 0; i < used.size(); ++i) {
        LoggedState& state = fixes_[i];
        state.on_ground = state.time_s < takeoff_s_ || state.time_s > landing_s_;
        // The two lists take their values from the same fixes, so the elevation and the logged
        // altitude at the field belong to the same moments. LogSource works out the altimeter
        // setting from the difference between them.
        if (used[i]->valid && altitude_bounds_m.hold(used[i]->gnss_altitude_m) && state.time_s <= takeoff_s_ &&
            state.time_s >= takeoff_s_ - field_window_s) {
            gnss.push_back(used[i]->gnss_altitude_m);
            logged.push_back(state.altitude_m);
        }
    }
    if (!gnss.empty()) {
        field_elevation_m_ = median(gnss);
        field_altitude_m_ = median(logged);
    } else {
        // field_elevation_m_ stays unset here, and LogSource then plans no altimeter clicks and
        // leaves the standard setting.
        field_altitude_m_ = at(takeoff_s_).altitude_m;
    }
}

// Fits a least-squares line through the fixes around each one; its slope is covariance over
// variance. Altitudes of 100, 101, 101, 102 and 103 m at one-second steps give 7 / 10 = 0.7 m/s at
// the middle fix, where the raw steps jump between 0 and 1.
void LoggedFlight::derive_vertical_speeds() {
    const std::size_t count = fixes_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const double t = fixes_[i].time_s;
        std::size_t first = i, last = i;
        while (first > 0 && t - fixes_[first - 1].time_s <= slope_half_window_s) --first;
        while (last + 1 < count && fixes_[last + 1].time_s - t <= slope_half_window_s) ++last;
        // Far-apart fixes: at least the neighbours either side.
        if (first == i && i > 0) --first;
        if (last == i && i + 1 < count) ++last;
        double mean_t = 0.0, mean_h = 0.0;
        for (std::size_t j = first; j <= last; ++j) {
            mean_t += fixes_[j].time_s;
            mean_h += fixes_[j].altitude_m;
        }
        const double n = static_cast<double>(last - first + 1);
        mean_t /= n;
        mean_h /= n;
        double covariance = 0.0, variance = 0.0;
        for (std::size_t j = first; j <= last; ++j) {
            covariance += (fixes_[j].time_s - mean_t) * (fixes_[j].altitude_m - mean_h);
            variance += (fixes_[j].time_s - mean_t) * (fixes_[j].time_s - mean_t);
        }
        // The variance is zero when the log has a single usable fix; the speed is then 0 instead
        // of a division by zero.
        fixes_[i].vertical_speed_mps = variance > 0.0 ? covariance / variance : 0.0;
        fixes_[i].raw_vertical_speed_mps =
            i == 0 ? 0.0 : (fixes_[i].altitude_m - fixes_[i - 1].altitude_m) / (t - fixes_[i - 1].time_s);
    }
}

void LoggedFlight::derive_speeds(const IgcLog& log, const std::vector<const IgcFix*>& used) {
    const std::optional<std::size_t> ias = log.extension_index("IAS");
    const std::optional<std::size_t> tas = log.extension_index("TAS");
    const std::optional<std::size_t> vat = log.extension_index("VAT");
    const std::optional<std::size_t> oat = log.extension_index("OAT");
    has_logged_vario_ = vat.has_value();
    has_outside_temperature_ = oat.has_value();
    // Chosen once for the whole log from the extensions it declares, not fix by fix: a log that
    // declares IAS uses it even if some fixes lack a value.
    airspeed_source_ = ias ? AirspeedSource::indicated : tas ? AirspeedSource::true_airspeed : AirspeedSource::ground_speed;
    // A logged value, where it is within its bounds.
    auto extension = [&](std::size_t fix, std::optional<std::size_t> index, const ValueBounds& bounds,
                         std::size_t& out_of_bounds) -> std::optional<double> {
        const std::vector<std::optional<double>>& values = used[fix]->extensions;
        // A fix may carry fewer values than the log declares extensions, so the index is checked
        // against this fix's own list.
        const std::optional<double> value = index && *index < values.size() ? values[*index] : std::nullopt;
        if (value && !bounds.hold(*value)) {
            ++out_of_bounds;
            return std::nullopt;
        }
        return value;
    };

    const std::size_t count = used.size();
    // Carried from fix to fix: where a value is missing or out of bounds the last good one holds,
    // so the speeds do not drop to zero in a gap. Before the first good value they are 0.
    double last_ground_speed = 0.0, last_airspeed = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        LoggedState& state = fixes_[i];
        // Ground speed across the fixes either side, where both positions hold.
        const std::size_t a = i > 0 ? i - 1 : i;
        const std::size_t b = i + 1 < count ? i + 1 : i;
        if (used[a]->valid && used[b]->valid && b > a) {
            // Spans both neighbours, or one at either end of the log, which evens out position
            // noise: 40 m in 2 s is 20 m/s, times 3.6 gives 72 km/h.
            last_ground_speed = ground_distance_m(*used[a], *used[b]) / (used[b]->time_s - used[a]->time_s) * 3.6;
            // Moves the bearing into 0 to 360 degrees: -90 becomes 270, and 90 becomes 450 and
            // then 90 again.
            if (state.position) state.position->track_deg = std::fmod(bearing_deg(*used[a], *used[b]) + 360.0, 360.0);
        }
        state.ground_speed_kmh = last_ground_speed;
        state.logged_vario_mps = extension(i, vat, logged_vario_bounds_mps, out_of_bounds_.varios);
        state.outside_temperature_c = extension(i, oat, outside_temperature_bounds_c, out_of_bounds_.temperatures);
        state.true_airspeed_kmh = extension(i, tas, airspeed_bounds_kmh, out_of_bounds_.airspeeds);
        const double pressure_altitude_m = used[i]->pressure_altitude_m;
        switch (airspeed_source_) {
            case AirspeedSource::indicated:
                if (const auto value = extension(i, ias, airspeed_bounds_kmh, out_of_bounds_.airspeeds)) last_airspeed = *value;
                break;
            case AirspeedSource::true_airspeed:
                if (state.true_airspeed_kmh) {
                    last_airspeed = indicated_airspeed_kmh(
                        *state.true_airspeed_kmh,
                        pressure_altitude_m != 0.0 && altitude_bounds_m.hold(pressure_altitude_m) ? pressure_altitude_m : state.altitude_m,
                        state.outside_temperature_c);
                }
                break;
            case AirspeedSource::ground_speed: last_airspeed = state.ground_speed_kmh; break;
        }
        state.airspeed_kmh = last_airspeed;
    }
}

// Starts from the whole log as the flight, so each early return below leaves usable times. Ground
// speed decides if some stretch of it lasts long enough; otherwise the altitude does.
void LoggedFlight::find_takeoff_and_landing() {
    takeoff_s_ = first_s();
    landing_s_ = last_s();
    // The first and the last stretch of moving over the ground long enough to be flight.
    std::optional<double> first_moving, last_moving;
    // Negative means not moving; it cannot clash with a real time, as those count up from a
    // midnight before the first fix.
    double moving_since = -1.0;
    for (const LoggedState& state : fixes_) {
        if (state.ground_speed_kmh > moving_speed_kmh) {
            if (moving_since < 0.0) moving_since = state.time_s;
            if (state.time_s - moving_since >= moving_for_s) {
                // The take-off goes back to the start of the stretch, while the landing moves on
                // with each fix that still qualifies. Moving from 100 s on, with a fix a second,
                // is recognised at 110 s and gives a take-off at 100 s.
                if (!first_moving) first_moving = moving_since;
                last_moving = state.time_s;
            }
        } else {
            moving_since = -1.0;
        }
    }
    if (first_moving) {
        takeoff_s_ = *first_moving;
        landing_s_ = *last_moving;
        // Still moving at the last fix means that the log stops before the landing.
        ends_in_the_air_ = *last_moving >= last_s();
        return;
    }
    // No positions to go by: the altitude leaving the start's and coming back to the end's.
    const double start_m = fixes_.front().altitude_m;
    // The end has its own reference height, so a landing at a field higher or lower than the start
    // is found too.
    const double end_m = fixes_.back().altitude_m;
    ends_in_the_air_ = end_m > start_m + airborne_height_m;
    auto up = std::find_if(fixes_.begin(), fixes_.end(),
                           [&](const LoggedState& s) { return s.altitude_m > start_m + airborne_height_m; });
    if (up == fixes_.end()) return;
    auto down = std::find_if(fixes_.rbegin(), fixes_.rend(),
                             [&](const LoggedState& s) { return s.altitude_m > end_m + airborne_height_m; });
    // The last fix near the field before the climb away, the first after the descent.
    auto left = std::find_if(std::make_reverse_iterator(up), fixes_.rend(),
                             [&](const LoggedState& s) { return s.altitude_m <= start_m + near_field_height_m; });
    if (left != fixes_.rend()) takeoff_s_ = left->time_s;
    if (down == fixes_.rend()) return;
    // base() of a reverse iterator points one fix further on, so this search starts just after the
    // last fix that was high above the end.
    auto back = std::find_if(down.base(), fixes_.end(),
                             [&](const LoggedState& s) { return s.altitude_m <= end_m + near_field_height_m; });
    if (back != fixes_.end()) landing_s_ = back->time_s;
}

void LoggedFlight::find_phases(const std::vector<const IgcFix*>& used) {
    // The heading change from each fix to the next, where both positions hold.
    const std::size_t count = used.size();
    std::vector<double> turn_deg(count, 0.0);
    std::optional<double> last_bearing;
    for (std::size_t i = 1; i < count; ++i) {
        // Below a metre the bearing is mostly position noise. last_bearing is kept over the
        // skipped fixes, so a turn made meanwhile is counted at the next usable one.
        if (!used[i - 1]->valid || !used[i]->valid || ground_distance_m(*used[i - 1], *used[i]) < 1.0) continue;
        const double bearing = bearing_deg(*used[i - 1], *used[i]);
        // Takes the short way round: from 170 to -170 degrees is a turn of +20, not -340.
        if (last_bearing) turn_deg[i] = std::remainder(bearing - *last_bearing, 360.0);
        last_bearing = bearing;
    }
    std::vector<LoggedPhase> phase(count, LoggedPhase::straight);
    std::size_t first = 0, last = 0;
    // A running sum over a window that slides along with the fixes, adding turns at the front and
    // taking them off at the back. Being signed, it lets turns to alternate sides cancel: 80
    // degrees right and 80 left sum to 0.
    double turned = 0.0;   // signed turn of the fixes first..last-1
    for (std::size_t i = 0; i < count; ++i) {
        const double t = fixes_[i].time_s;
        while (last < count && fixes_[last].time_s <= t + circling_window_s / 2.0) turned += turn_deg[last++];
        while (fixes_[first].time_s < t - circling_window_s / 2.0) turned -= turn_deg[first++];
        if (t < takeoff_s_ || t > landing_s_) phase[i] = LoggedPhase::on_ground;
        else if (std::abs(turned) >= circling_turn_deg) phase[i] = LoggedPhase::circling;
    }
    for (std::size_t i = 0; i < count; ++i) {
        // A phase lasts until the next fix, so each one ends where the following one begins; the
        // last ends at the last fix.
        const double end_s = i + 1 < count ? fixes_[i + 1].time_s : fixes_[i].time_s;
        if (phases_.empty() || phases_.back().phase != phase[i]) phases_.push_back({phase[i], fixes_[i].time_s, end_s});
        else phases_.back().end_s = end_s;
    }
}

LoggedState LoggedFlight::at(double time_s) const {
    if (time_s <= fixes_.front().time_s) return fixes_.front();
    if (time_s >= fixes_.back().time_s) return fixes_.back();
    // Finds the first fix strictly later than time_s. The returns above ensure that it exists and
    // has one before it, and that the two times differ, so the share lies from 0 to below 1.
    const auto after = std::upper_bound(fixes_.begin(), fixes_.end(), time_s,
                                        [](double t, const LoggedState& s) { return t < s.time_s; });
    const LoggedState& b = *after;
    const LoggedState& a = *(after - 1);
    const double share = (time_s - a.time_s) / (b.time_s - a.time_s);
    LoggedState state;
    state.time_s = time_s;
    state.altitude_m = mix(a.altitude_m, b.altitude_m, share);
    state.vertical_speed_mps = mix(a.vertical_speed_mps, b.vertical_speed_mps, share);
    state.raw_vertical_speed_mps = b.raw_vertical_speed_mps;   // a step per fix, as logged
    state.airspeed_kmh = mix(a.airspeed_kmh, b.airspeed_kmh, share);
    state.ground_speed_kmh = mix(a.ground_speed_kmh, b.ground_speed_kmh, share);
    state.true_airspeed_kmh = mix(a.true_airspeed_kmh, b.true_airspeed_kmh, share);
    state.logged_vario_mps = mix(a.logged_vario_mps, b.logged_vario_mps, share);
    state.outside_temperature_c = mix(a.outside_temperature_c, b.outside_temperature_c, share);
    // Worked out from the time itself, not taken from a neighbouring fix, so the change comes
    // exactly at the take-off or landing.
    state.on_ground = time_s < takeoff_s_ || time_s > landing_s_;
    // A position is given only between two fixes that both have one; beside a fix without it the
    // aircraft has none.
    if (a.position && b.position) {
        state.position = b.position;   // the track of the fix ahead, as logged
        state.position->latitude_deg = mix(a.position->latitude_deg, b.position->latitude_deg, share);
        state.position->longitude_deg = mix(a.position->longitude_deg, b.position->longitude_deg, share);
    }
    return state;
}

}  // namespace bench::log
