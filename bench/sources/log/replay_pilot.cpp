// The replay's pilot at the gauges' controls.
#include "bench/sources/log/replay_pilot.h"

#include <stdexcept>
#include <string>

#include "contract/units.h"
#include "zendavar/instrument.h"

namespace bench::replay {
namespace {

// If the at-rest switch-off undid the switch-on before the roll, the pilot
// sees it this long after the take-off and switches on again.
constexpr std::int64_t power_check_after_takeoff_ms = 2000;

LoadedGauge& gauge_of(PanelSession& session, std::string_view module) {
    for (const auto& gauge : session.gauges()) {
        if (gauge->module_name() == module) return *gauge;
    }
    throw std::runtime_error("no gauge '" + std::string(module) + "' on the replay's panel");
}

}  // namespace

void ReplayPilot::work(PanelSession& session, std::int64_t panel_time_ms, const MayTouch& may_touch) {
    const std::vector<panel::PilotClick>& clicks = source_.clicks();
    for (; next_click_ < clicks.size() && clicks[next_click_].panel_time_ms <= panel_time_ms; ++next_click_) {
        click(session, clicks[next_click_].point, may_touch);
    }
    check_power_after_takeoff(session, panel_time_ms, may_touch);
}

void ReplayPilot::click(PanelSession& session, const panel::ControlPoint& point, const MayTouch& may_touch) {
    if (may_touch && !may_touch(point.gauge)) {
        ++clicks_let_go_;
        return;
    }
    if (!gauge_of(session, point.gauge).click(point.x, point.y)) ++missed_clicks_;
}

void ReplayPilot::check_power_after_takeoff(PanelSession& session, std::int64_t panel_time_ms, const MayTouch& may_touch) {
    const double takeoff_ms = (source_.flight().takeoff_s() - source_.start_s()) * contract::ms_per_second;
    if (power_checked_ || static_cast<double>(panel_time_ms) < takeoff_ms + power_check_after_takeoff_ms) return;
    power_checked_ = true;
    const GaugeView vario = gauge_of(session, panel::controls::vario_power_on.gauge).view();
    for (const ElementView& element : vario.elements) {
        // The power switch's icon shows 0 off, 1 on.
        if (element.chain_position == zendavar::chain_power_switch && element.value && *element.value == 0.0) {
            click(session, panel::controls::vario_power_on, may_touch);
        }
    }
}

}  // namespace bench::replay
