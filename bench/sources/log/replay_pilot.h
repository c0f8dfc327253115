// The pilot of a replayed log at work on the panel: his clicks before
// take-off (the altimeter to the field, the variometer on and its mode), and
// a look at the variometer just after the take-off, switching it on again if
// its own switch-off at rest undid the switch-on before the roll. The same
// pilot serves the replay's folder and the live window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "bench/core/panel_session.h"
#include "bench/sources/log/log_source.h"

namespace bench::replay {

class ReplayPilot {
public:
    explicit ReplayPilot(const LogSource& source) : source_(source) {}

    // Whether the pilot may work a gauge now (the live window's user may be working it).
    using MayTouch = std::function<bool(std::string_view module)>;

    // What is due by `panel_time_ms`, on the session's gauges. A click on a
    // gauge that `may_touch` refuses is left out.
    void work(PanelSession& session, std::int64_t panel_time_ms, const MayTouch& may_touch = {});

    // Clicks that hit no area of their gauge, and those left out.
    std::size_t missed_clicks() const { return missed_clicks_; }
    std::size_t clicks_let_go() const { return clicks_let_go_; }

private:
    void click(PanelSession& session, const panel::ControlPoint& point, const MayTouch& may_touch);
    void check_power_after_takeoff(PanelSession& session, std::int64_t panel_time_ms, const MayTouch& may_touch);

    const LogSource& source_;
    std::size_t next_click_ = 0;
    std::size_t missed_clicks_ = 0;
    std::size_t clicks_let_go_ = 0;
    bool power_checked_ = false;
};

}  // namespace bench::replay
