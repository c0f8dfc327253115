// Host variables from the log, and the pilot's clicks before take-off.
#include "bench/sources/log/log_source.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "bench/atmosphere/standard_atmosphere.h"
#include "bench/core/panel_session.h"
#include "contract/host_tokens.h"
#include "contract/units.h"

namespace bench::log {
namespace {

constexpr double altimeter_step_hpa = 1.0;
constexpr std::int64_t ground_checks_at_ms = 2000;
// The variometer on this long before the roll, so that its 16-second start-up is over by then.
constexpr std::int64_t power_on_before_takeoff_ms = 20000;
constexpr std::int64_t mode_after_power_on_ms = 2000;

std::int64_t to_ms(double seconds) { return static_cast<std::int64_t>(std::llround(seconds * 1000.0)); }

}  // namespace

LogSource::LogSource(const LoggedFlight& flight, VarioMode mode) : flight_(flight) {
    start_s_ = std::max(flight.first_s(), flight.takeoff_s() - shown_before_takeoff_s);
    const double end_s = std::min(flight.last_s(), flight.landing_s() + shown_after_landing_s);
    end_ms_ = to_ms(end_s - start_s_);
    plan_clicks(mode);
}

void LogSource::plan_clicks(VarioMode mode) {
    std::int64_t finger_free_ms = 0;
    auto click = [&](std::int64_t earliest_ms, const panel::ControlPoint& point, int times) {
        for (int i = 0; i < times; ++i) {
            const std::int64_t at_ms = std::max(earliest_ms, finger_free_ms);
            clicks_.push_back({at_ms, point});
            finger_free_ms = at_ms + panel::click_spacing_ms;
        }
    };
    // The altimeter to the field's elevation, as near as its steps go: the
    // setting at which the logged altitude at the field reads the elevation.
    altimeter_setting_hpa_ = contract::standard_pressure_hpa;
    if (const std::optional<double> elevation = flight_.field_elevation_m();
        elevation && flight_.altitude_source() == AltitudeSource::pressure) {
        const double wanted_hpa = atmosphere::standard_atmosphere_pressure_hpa(flight_.field_altitude_m() - *elevation);
        const int steps = static_cast<int>(std::lround((wanted_hpa - contract::standard_pressure_hpa) / altimeter_step_hpa));
        click(ground_checks_at_ms, steps >= 0 ? panel::controls::altimeter_setting_up : panel::controls::altimeter_setting_down,
              std::abs(steps));
        altimeter_setting_hpa_ = contract::standard_pressure_hpa + steps * altimeter_step_hpa;
    }
    power_on_ms_ = std::max(to_ms(flight_.takeoff_s() - start_s_) - power_on_before_takeoff_ms, ground_checks_at_ms);
    click(power_on_ms_, panel::controls::vario_power_on, 1);
    power_on_ms_ = clicks_.back().panel_time_ms;
    if (mode == VarioMode::vario) click(power_on_ms_ + mode_after_power_on_ms, panel::controls::vario_mode_vario, 1);
}

AircraftState LogSource::aircraft_at(std::int64_t panel_time_ms, std::int64_t tick) const {
    return LogSource::aircraft(flight_.at(log_time_s(panel_time_ms)), tick);
}

AircraftState LogSource::aircraft(const LoggedState& state, std::int64_t tick) {
    AircraftState aircraft;
    aircraft.indicated_airspeed_kt = state.airspeed_kmh / contract::kmh_per_knot;
    aircraft.vertical_speed_mps = state.vertical_speed_mps;
    // The logged altitude is the pressure altitude (or GNSS's where the logger has no barometer).
    aircraft.altitude_m = state.altitude_m;
    aircraft.on_ground = state.on_ground;
    aircraft.ground_speed_kt = state.ground_speed_kmh / contract::kmh_per_knot;
    // Where the log has no temperature (or an impossible one), the standard
    // atmosphere's at the altitude stands in, as it does for the airspeed's air density.
    aircraft.outside_temperature_c = state.outside_temperature_c.value_or(atmosphere::standard_temperature_c(state.altitude_m));
    aircraft.tick = tick;
    aircraft.position = state.position;
    return aircraft;
}

std::int64_t wall_ms_of(const std::string& date, double log_time_s) {
    int year = 0;
    unsigned month = 0, day = 0;
    if (date.size() != 10 || std::sscanf(date.c_str(), "%d-%u-%u", &year, &month, &day) != 3) return default_start_wall_ms;
    const std::chrono::year_month_day ymd{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
    if (!ymd.ok()) return default_start_wall_ms;
    const std::int64_t midnight_ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::sys_days{ymd}.time_since_epoch()).count();
    return midnight_ms + static_cast<std::int64_t>(std::llround(log_time_s * contract::ms_per_second));
}

}  // namespace bench::log
