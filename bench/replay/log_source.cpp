// Host variables from the log, and the pilot's clicks before take-off.
#include "bench/replay/log_source.h"

#include <algorithm>
#include <cmath>

#include "bench/core/panel_session.h"
#include "bench/flight/day_weather.h"
#include "contract/units.h"
#include "contract/host_tokens.h"

namespace bench::replay {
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
    auto click = [&](std::int64_t earliest_ms, const flight::ControlPoint& point, int times) {
        for (int i = 0; i < times; ++i) {
            const std::int64_t at_ms = std::max(earliest_ms, finger_free_ms);
            clicks_.push_back({at_ms, point});
            finger_free_ms = at_ms + flight::click_spacing_ms;
        }
    };
    // The altimeter to the field's elevation, as near as its steps go: the
    // setting at which the logged altitude at the field reads the elevation.
    altimeter_setting_hpa_ = contract::standard_pressure_hpa;
    if (const std::optional<double> elevation = flight_.field_elevation_m();
        elevation && flight_.altitude_source() == AltitudeSource::pressure) {
        const double wanted_hpa = flight::standard_atmosphere_pressure_hpa(flight_.field_altitude_m() - *elevation);
        const int steps = static_cast<int>(std::lround((wanted_hpa - contract::standard_pressure_hpa) / altimeter_step_hpa));
        click(ground_checks_at_ms, steps >= 0 ? flight::controls::altimeter_setting_up : flight::controls::altimeter_setting_down,
              std::abs(steps));
        altimeter_setting_hpa_ = contract::standard_pressure_hpa + steps * altimeter_step_hpa;
    }
    power_on_ms_ = std::max(to_ms(flight_.takeoff_s() - start_s_) - power_on_before_takeoff_ms, ground_checks_at_ms);
    click(power_on_ms_, flight::controls::vario_power_on, 1);
    power_on_ms_ = clicks_.back().panel_time_ms;
    if (mode == VarioMode::vario) click(power_on_ms_ + mode_after_power_on_ms, flight::controls::vario_mode_vario, 1);
}

void LogSource::publish(HostVariables& variables, std::int64_t panel_time_ms, std::int64_t frame) const {
    const LoggedState state = flight_.at(log_time_s(panel_time_ms));
    const double setting_hpa = variables.as_double(token::pressure_setting_hpa);
    variables.set_double(token::tick_counter, static_cast<double>(frame));
    variables.set_double(token::at_rest, state.on_ground && state.ground_speed_kmh < 1.0 ? 0.0 : 1.0);
    variables.set_double(token::airspeed_kt, state.airspeed_kmh / contract::kmh_per_knot);
    variables.set_double(token::vertical_speed_256, state.vertical_speed_mps * contract::vertical_speed_units_per_mps);
    variables.set_double(token::altitude, flight::altimeter_reading_m(state.altitude_m, setting_hpa));
    variables.set_double(token::flap_position, 0.0);
    variables.set_double(token::units, contract::altitude_units_metres);
    variables.set_double(token::rate_factor, 1.0);
    // The variometer's display reads degrees as the value times 256. Where the
    // log has no temperature (or an impossible one), the standard atmosphere's
    // at the altitude stands in, as it does for the airspeed's air density.
    const double temperature_c = state.outside_temperature_c.value_or(standard_temperature_c(state.altitude_m));
    variables.set_double(token::outside_temperature_256, temperature_c / contract::degrees_per_temperature_unit);
}

}  // namespace bench::replay
