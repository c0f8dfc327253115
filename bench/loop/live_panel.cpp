// Loading the live panel and working its gauges with the mouse.
#include "bench/loop/live_panel.h"

#include <algorithm>
#include <utility>

#include "bench/core/host_variables.h"
#include "bench/panel/panel_composition.h"
#include "bench/panel/panel_controls.h"
#include "bench/core/published_variables.h"

namespace bench::loop {
namespace {

// The most repeats one call of hold() makes, however long the button was held since the last call.
constexpr std::int64_t max_repeats_at_once = 2;

// The constructor calls this while its members are being initialised. The variables are published
// before the loop because a gauge may read them as it loads. The pointers come back in the order
// of `modules`, and that order is what a GaugePoint's gauge index counts in.
std::vector<LoadedGauge*> load_panel(PanelSession& session, const LiveSource& source,
                                     std::span<const std::string_view> modules) {
    const AircraftReport* first = source.aircraft();
    publish(session.variables(), first != nullptr ? &first->state : nullptr, starting_cockpit(source));
    std::vector<LoadedGauge*> gauges;
    for (std::string_view module : modules) gauges.push_back(&session.load(module));
    return gauges;
}

std::vector<GaugeSize> sizes_of(const std::vector<LoadedGauge*>& gauges) {
    std::vector<GaugeSize> sizes;
    for (const LoadedGauge* gauge : gauges) sizes.push_back(gauge_size(gauge->view()));
    return sizes;
}

}  // namespace

// The initialisers feed one another: gauges_ is loaded through session_, and layout_ is measured
// from gauges_. Members are initialised in the order the class declares them, so session_, gauges_
// and layout_ must stay declared in that order.
LivePanel::LivePanel(const LiveSource& source, std::int64_t start_wall_ms, std::span<const std::string_view> modules)
    : session_(start_wall_ms), gauges_(load_panel(session_, source, modules)), layout_(sizes_of(gauges_)) {}

LoadedGauge* LivePanel::gauge_named(std::string_view module) const {
    for (LoadedGauge* gauge : gauges_) {
        if (gauge->module_name() == module) return gauge;
    }
    return nullptr;
}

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

void LivePanel::note_worked(const LoadedGauge* gauge) {
    // A held button comes here on every frame, so the search keeps each gauge listed once, at the
    // place where it was first worked.
    if (std::find(worked_.begin(), worked_.end(), gauge) == worked_.end()) worked_.push_back(gauge);
}

std::vector<const LoadedGauge*> LivePanel::take_worked() { return std::exchange(worked_, {}); }

void LivePanel::press(const GaugePoint& point, std::int64_t real_ms) {
    // A new press ends the previous hold even when it lands on no gauge or on no area.
    held_.reset();
    LoadedGauge* gauge = gauge_at(point);
    // Noted before the area is looked up, so a press on a gauge's bare background is recorded too,
    // while one beside the gauges is not.
    if (gauge != nullptr) input_.push_back({PanelInput::Kind::press, real_ms, gauge->module_name(), point.x, point.y});
    if (gauge == nullptr || gauge->area_at(point.x, point.y) == nullptr) return;
    note_worked(gauge);
    namespace controls = panel::controls;
    const bool power_on_side = gauge->module_name() == controls::vario_power_on.gauge && point.x >= controls::vario_power_on_left &&
                               point.x <= controls::vario_power_on_right && point.y >= controls::vario_power_on_top &&
                               point.y <= controls::vario_power_on_bottom;
    if (power_on_side && session_.variables().as_double(token::at_rest) == 0.0) rest_notice_until_ms_ = real_ms + rest_notice_ms;
    const HotSpot* spot = gauge->press(point.x, point.y);
    // Only a repeating area is held. The press itself is not counted as a repeat, so repeats_done
    // starts at 0.
    if (spot != nullptr && spot->repeats()) held_ = Held{gauge, spot, point.x, point.y, real_ms, 0};
}

void LivePanel::hold(std::int64_t real_ms) {
    if (!held_) return;
    // Recorded even while the delay still runs: the repeats follow from the hold times, so a
    // replay needs each of them.
    input_.push_back({PanelInput::Kind::hold, real_ms, {}, 0, 0});
    note_worked(held_->gauge);
    const std::int64_t held_for_ms = real_ms - held_->pressed_ms;
    if (held_for_ms < repeat_delay_ms) return;
    // The first repeat falls due exactly at the end of the delay: held for 400 ms gives 1, held
    // for 650 ms gives 250 / 100 + 1 = 3.
    const std::int64_t due = (held_for_ms - repeat_delay_ms) / repeat_interval_ms + 1;
    // After a stall the missed repeats are dropped, not made up in a burst.
    held_->repeats_done = std::max(held_->repeats_done, due - max_repeats_at_once);
    for (; held_->repeats_done < due; ++held_->repeats_done) held_->gauge->repeat(*held_->spot, held_->x, held_->y);
}

void LivePanel::release() {
    // A release is recorded only when it ends a hold. Its time is 0 because make() reads none for
    // a release.
    if (held_) input_.push_back({PanelInput::Kind::release, 0, {}, 0, 0});
    held_.reset();
}

void LivePanel::make(const PanelInput& input) {
    switch (input.kind) {
        case PanelInput::Kind::press:
            for (std::size_t i = 0; i < gauges_.size(); ++i) {
                // The gauge is found by its name, so a recording does not depend on the panel's
                // order, and a name not on the panel does nothing. Going through press() records
                // the input again, marks the gauge as worked and times repeats by the recorded
                // clock.
                if (gauges_[i]->module_name() == input.gauge) press({i, input.x, input.y}, input.real_ms);
            }
            break;
        case PanelInput::Kind::hold: hold(input.real_ms); break;
        case PanelInput::Kind::release: release(); break;
    }
}

std::string LivePanel::notice(std::int64_t real_ms) const {
    // The end is exclusive: after a press at 10000 ms the text shows up to 13999 ms and is gone at
    // 14000.
    if (rest_notice_until_ms_ && real_ms < *rest_notice_until_ms_) return std::string(rest_notice_text);
    return {};
}

}  // namespace bench::loop
