// Stepping the panel through the log.
#include "bench/replay/replay_panel.h"

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <string>

#include "bench/flight/flight_replay.h"

namespace bench::replay {
namespace {

// The electronic variometer's power switch: its icon shows 0 off, 1 on.
constexpr int power_switch_chain_position = 2;
// If the at-rest switch-off undid the switch-on before the roll, the pilot
// sees it this long after the take-off and switches on again.
constexpr std::int64_t power_check_after_takeoff_ms = 2000;

}  // namespace

std::int64_t wall_ms_of(const std::string& date, double log_time_s) {
    int year = 0;
    unsigned month = 0, day = 0;
    if (date.size() != 10 || std::sscanf(date.c_str(), "%d-%u-%u", &year, &month, &day) != 3) return default_start_wall_ms;
    const std::chrono::year_month_day ymd{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
    if (!ymd.ok()) return default_start_wall_ms;
    const std::int64_t midnight_ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::sys_days{ymd}.time_since_epoch()).count();
    return midnight_ms + static_cast<std::int64_t>(std::llround(log_time_s * 1000.0));
}

ReplayPanel::ReplayPanel(const LogSource& source, std::int64_t frame_ms, std::int64_t start_wall_ms)
    : source_(source), frame_ms_(frame_ms), session_(start_wall_ms) {
    if (frame_ms_ <= 0) throw std::runtime_error("a replay needs frames of at least 1 ms");
    // The variables are there before the gauges first read them.
    source_.publish(session_.variables(), 0, 0);
    for (std::string_view module : flight::panel_modules) gauges_.push_back(&session_.load(module));
    make_due_clicks();
    session_.frame();
}

void ReplayPanel::next_frame() {
    if (at_end()) return;
    ++frame_;
    panel_time_ms_ += frame_ms_;
    session_.advance_ms(frame_ms_);
    source_.publish(session_.variables(), panel_time_ms_, frame_);
    make_due_clicks();
    check_power_after_takeoff();
    // The clicks may have moved the altimeter's setting: the altitude follows it in this frame.
    source_.publish(session_.variables(), panel_time_ms_, frame_);
    session_.frame();
}

void ReplayPanel::make_due_clicks() {
    const std::vector<flight::PilotClick>& clicks = source_.clicks();
    while (next_click_ < clicks.size() && clicks[next_click_].panel_time_ms <= panel_time_ms_) {
        const flight::ControlPoint& point = clicks[next_click_].point;
        if (!gauge(point.gauge).click(point.x, point.y)) ++missed_clicks_;
        ++next_click_;
    }
}

void ReplayPanel::check_power_after_takeoff() {
    const double takeoff_ms = (source_.flight().takeoff_s() - source_.start_s()) * 1000.0;
    if (power_checked_ || static_cast<double>(panel_time_ms_) < takeoff_ms + power_check_after_takeoff_ms) return;
    power_checked_ = true;
    LoadedGauge& vario = gauge("zendavar");
    for (const GaugeView& view : {vario.view()}) {
        for (const ElementView& element : view.elements) {
            if (element.chain_position == power_switch_chain_position && element.value && *element.value == 0.0) {
                if (!vario.click(flight::controls::vario_power_on.x, flight::controls::vario_power_on.y)) ++missed_clicks_;
            }
        }
    }
}

LoadedGauge& ReplayPanel::gauge(std::string_view module) const {
    for (LoadedGauge* gauge : gauges_) {
        if (gauge->module_name() == module) return *gauge;
    }
    throw std::runtime_error("no gauge '" + std::string(module) + "' on the replay's panel");
}

std::vector<GaugeView> ReplayPanel::views() const {
    std::vector<GaugeView> views;
    for (const LoadedGauge* gauge : gauges_) views.push_back(gauge->view());
    return views;
}

}  // namespace bench::replay
