// The pilot's work on the panel: the altimeter and the radio before takeoff,
// the variometer switched on and MacCready set on the roll, the wind and the
// goal distance entered as the final glide begins. Every action is a click at
// a control's own coordinates, planned at a panel time.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "bench/core/unit_conversions.h"
#include "bench/sources/flight/pilot.h"
#include "contract/com_frequency.h"
#include "contract/numeric.h"

namespace bench::flight {
namespace {

constexpr std::int64_t ground_checks_at_ms = 1000;
constexpr std::int64_t power_on_after_takeoff_ms = 1000;
constexpr std::int64_t mc_setting_after_power_on_ms = 20000;
constexpr double final_glide_arming_s = 16.0;   // the variometer arms after 16 s above 80 km/h
constexpr double finger_lead_s = 3.0;           // a little slack for the time the entry takes

int nearest_whole(double value) { return contract::truncate_to_int32(std::round(value)); }

}  // namespace

void Pilot::click(std::int64_t earliest_ms, const panel::ControlPoint& point, int times) {
    for (int i = 0; i < times; ++i) {
        const std::int64_t at_ms = std::max(earliest_ms, finger_free_ms_);
        clicks_.push_back({at_ms, point});
        finger_free_ms_ = at_ms + panel::click_spacing_ms;
    }
}

void Pilot::plan_ground_checks(std::int64_t panel_time_ms) {
    // The altimeter to the day's pressure, as near as its steps go.
    const CockpitStart& cockpit = scenario_.cockpit;
    const int pressure_steps =
        nearest_whole((scenario_.weather.qnh_hpa - cockpit.altimeter_setting_hpa) / cockpit.altimeter_step_hpa);
    const std::int64_t start_ms = panel_time_ms + ground_checks_at_ms;
    click(start_ms, pressure_steps >= 0 ? panel::controls::altimeter_setting_up : panel::controls::altimeter_setting_down,
          std::abs(pressure_steps));

    // The radio from its 118.00 to the task's frequency: whole megahertz the
    // short way round the 19-channel ring, then the fraction upward only, so
    // that the knob never carries into the megahertz.
    const auto hundredths = static_cast<int>(contract::com_frequency_hundredths(scenario_.com_frequency_bcd));
    const int mhz_index = hundredths / 100 - 118;
    const int fraction_steps = hundredths % 100 / 5;
    if (mhz_index <= 9) click(start_ms, panel::controls::radio_mhz_up, mhz_index);
    else click(start_ms, panel::controls::radio_mhz_down, 19 - mhz_index);
    click(start_ms, panel::controls::radio_fraction_up, fraction_steps);
}

void Pilot::plan_takeoff_clicks(std::int64_t panel_time_ms) {
    // Once rolling, so that the at-rest switch-off leaves it on; MacCready
    // once the start-up is over.
    click(panel_time_ms + power_on_after_takeoff_ms, panel::controls::vario_power_on);
    const int mc_steps = nearest_whole(scenario_.mc_setting_mps / zendavar::mc_step_mps);
    click(panel_time_ms + power_on_after_takeoff_ms + mc_setting_after_power_on_ms, panel::controls::vario_plus, mc_steps);
}

void Pilot::plan_final_glide_entry(const GliderState& glider, std::int64_t panel_time_ms) {
    const GroundVector to_goal = scenario_.goal_m - glider.ground_position_m;
    const GroundVector course = unit_of_bearing(bearing_of(to_goal));
    const double tailwind_mps = free_wind(scenario_.weather).dot(course);
    const int wind_steps = std::clamp(nearest_whole(mps_to_kmh(tailwind_mps) / zendavar::wind_step_kmh), -24, 24);

    // From the MacCready item to the wind item, the wind component, back to
    // the final-glide item, and the distance entry.
    click(panel_time_ms, panel::controls::vario_knob_next, zendavar::menu::wind - zendavar::menu::mac_cready);
    click(panel_time_ms, wind_steps >= 0 ? panel::controls::vario_plus : panel::controls::vario_minus, std::abs(wind_steps));
    click(panel_time_ms, panel::controls::vario_knob_previous, zendavar::menu::wind - zendavar::menu::distance);
    click(panel_time_ms, panel::controls::vario_enter);

    // The variometer counts the distance down only once it has armed, some
    // 16 s after the last press; the pilot enters what will be left by then.
    const double speed_kmh = std::clamp(polar_.speed_to_fly_kmh(scenario_.mc_setting_mps, 0.0), slowest_cruise_kmh,
                                        fastest_cruise_kmh);
    const double ground_speed_mps = kmh_to_mps(speed_kmh) + tailwind_mps;
    const double entry_s = seconds_of_ms(finger_free_ms_ - panel_time_ms) + finger_lead_s;
    const double distance_km = km_of_metres(to_goal.length() - ground_speed_mps * (entry_s + final_glide_arming_s));
    const int whole_km = std::clamp(nearest_whole(distance_km), 1, 999);
    click(panel_time_ms, panel::controls::vario_fast_plus, whole_km / 10);
    click(panel_time_ms, panel::controls::vario_plus, whole_km % 10);
}

}  // namespace bench::flight
