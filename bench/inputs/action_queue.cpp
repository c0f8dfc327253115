// Making the pilot's waiting actions on the panel.
#include "bench/inputs/action_queue.h"

#include <algorithm>
#include <map>

namespace bench::inputs {

std::optional<GaugePoint> point_of(const loop::LivePanel& panel, const PilotAction& action) {
    const std::vector<LoadedGauge*>& gauges = panel.gauges();
    for (std::size_t i = 0; i < gauges.size(); ++i) {
        if (gauges[i]->module_name() == action.point.gauge) return GaugePoint{i, action.point.x, action.point.y};
    }
    return std::nullopt;
}

void ActionQueue::add(const Waiting& waiting) {
    if (waiting_.size() >= max_waiting_actions) {
        if (waiting.kind == Kind::click) left_out_ += waiting.count;
        // A release is never lost behind a flood: a held control would repeat on.
        if (waiting.kind != Kind::release) return;
    }
    waiting_.push_back(waiting);
}

void ActionQueue::apply(loop::LivePanel& panel, std::int64_t real_ms) {
    std::map<const PilotAction*, int> clicks_made;
    for (const Waiting& waiting : waiting_) {
        const auto point = point_of(panel, *waiting.action);
        if (!point) continue;
        int& made = clicks_made[waiting.action];
        switch (waiting.kind) {
            case Kind::press:
                // Two buttons of an encoder press and release at its rate: each press is a click.
                if (made >= max_clicks_per_frame) {
                    ++left_out_;
                    break;
                }
                panel.press(*point, real_ms);
                held_ = waiting.action;
                ++made;
                break;
            case Kind::release:
                if (held_ == waiting.action) {
                    panel.release();
                    held_ = nullptr;
                }
                break;
            case Kind::click: {
                const int now = std::min(waiting.count, max_clicks_per_frame - made);
                left_out_ += waiting.count - now;
                for (int i = 0; i < now; ++i) {
                    panel.press(*point, real_ms);
                    panel.release();
                }
                made += now;
                // The click took the finger off whatever it held.
                if (now > 0) held_ = nullptr;
                break;
            }
        }
    }
    waiting_.clear();
    if (held_ != nullptr) panel.hold(real_ms);
}

}  // namespace bench::inputs
