// The replay's pilot at the gauges' controls.
#include "bench/sources/log/replay_pilot.h"

#include "contract/units.h"
#include "zendavar/instrument.h"

namespace bench::log {
namespace {

// If the at-rest switch-off undid the switch-on before the roll, the pilot
// sees it this long after the take-off and switches on again.
constexpr std::int64_t power_check_after_takeoff_ms = 2000;

// The power switch's icon shows 0 off, 1 on.
constexpr double power_switch_shows_off = 0.0;

}  // namespace

void ReplayPilot::work(std::int64_t panel_time_ms, std::vector<loop::DueClick>& due) {
    const std::vector<panel::PilotClick>& clicks = source_.clicks();
    for (; next_click_ < clicks.size() && clicks[next_click_].panel_time_ms <= panel_time_ms; ++next_click_) {
        due.push_back({clicks[next_click_].point, std::nullopt});
    }
    const double takeoff_ms = (source_.flight().takeoff_s() - source_.start_s()) * contract::ms_per_second;
    if (power_checked_ || static_cast<double>(panel_time_ms) < takeoff_ms + power_check_after_takeoff_ms) return;
    power_checked_ = true;
    due.push_back({panel::controls::vario_power_on, loop::DueClick::Look{zendavar::chain_power_switch, power_switch_shows_off}});
}

}  // namespace bench::log
