// Loading the live panel and working its gauges with the mouse.
#include "bench/loop/live_panel.h"

#include <algorithm>

#include "bench/panel/panel_composition.h"

namespace bench::live {
namespace {

constexpr std::int64_t max_repeats_at_once = 2;

std::vector<LoadedGauge*> load_panel(PanelSession& session) {
    std::vector<LoadedGauge*> gauges;
    for (std::string_view module : panel::panel_modules) gauges.push_back(&session.load(module));
    return gauges;
}

std::vector<GaugeSize> sizes_of(const std::vector<LoadedGauge*>& gauges) {
    std::vector<GaugeSize> sizes;
    for (const LoadedGauge* gauge : gauges) sizes.push_back(gauge_size(gauge->view()));
    return sizes;
}

}  // namespace

LivePanel::LivePanel(LiveSource& source, std::int64_t start_wall_ms)
    : source_(source),
      session_(start_wall_ms),
      gauges_((source_.prepare(session_), load_panel(session_))),
      layout_(sizes_of(gauges_)) {}

std::vector<GaugeView> LivePanel::views() const {
    std::vector<GaugeView> views;
    refresh_views(views);
    return views;
}

void LivePanel::refresh_views(std::vector<GaugeView>& views) const {
    views.resize(gauges_.size());
    for (std::size_t i = 0; i < gauges_.size(); ++i) gauges_[i]->refresh_view(views[i]);
}

LoadedGauge* LivePanel::gauge_at(const GaugePoint& point) const {
    return point.gauge < gauges_.size() ? gauges_[point.gauge] : nullptr;
}

std::int32_t LivePanel::cursor_at(const GaugePoint& point) const {
    const LoadedGauge* gauge = gauge_at(point);
    const HotSpot* spot = gauge != nullptr ? gauge->area_at(point.x, point.y) : nullptr;
    return spot != nullptr ? spot->area->cursor : cursor_none;
}

void LivePanel::press(const GaugePoint& point, std::int64_t real_ms) {
    held_.reset();
    LoadedGauge* gauge = gauge_at(point);
    if (gauge == nullptr || gauge->area_at(point.x, point.y) == nullptr) return;
    source_.user_works(gauge->module_name(), real_ms);
    const HotSpot* spot = gauge->press(point.x, point.y);
    if (spot != nullptr && spot->repeats()) held_ = Held{gauge, spot, point.x, point.y, real_ms, 0};
}

void LivePanel::hold(std::int64_t real_ms) {
    if (!held_) return;
    source_.user_works(held_->gauge->module_name(), real_ms);
    const std::int64_t held_for_ms = real_ms - held_->pressed_ms;
    if (held_for_ms < repeat_delay_ms) return;
    const std::int64_t due = (held_for_ms - repeat_delay_ms) / repeat_interval_ms + 1;
    // After a stall the missed repeats are dropped, not made up in a burst.
    held_->repeats_done = std::max(held_->repeats_done, due - max_repeats_at_once);
    for (; held_->repeats_done < due; ++held_->repeats_done) held_->gauge->repeat(*held_->spot, held_->x, held_->y);
}

}  // namespace bench::live
