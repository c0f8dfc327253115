// Keeping the frames' views as changes, and playing them back.
#include "bench/outputs/folder/view_history.h"

#include <stdexcept>

namespace bench::folder {
namespace {

// Stores a run of frames as the first one in full plus a flat list of element changes, and
// rebuilds each frame from these in order. `add` compares a frame with the last one and notes in
// `frame_ends_` how long the list is after it; `play` applies the changes up to that mark before
// showing the frame. The gauges and their element counts must stay the same throughout, because a
// change refers to its gauge and element by index.
bool same_look(const ElementView& a, const ElementView& b) {
    return a.element == b.element && a.chain_position == b.chain_position && a.value == b.value &&
           a.angle_deg == b.angle_deg && a.text == b.text && a.hidden == b.hidden;
}

bool same_gauge(const GaugeView& a, const GaugeView& b) {
    return a.module_name == b.module_name && a.gauge_name == b.gauge_name && a.background_width == b.background_width &&
           a.background_height == b.background_height && a.size_mm == b.size_mm && a.bitmaps == b.bitmaps &&
           a.elements.size() == b.elements.size();
}

}  // namespace

// The first frame fixes the set of gauges for all later ones and ends at 0 changes, being kept
// whole.
void ViewHistory::add(std::span<const GaugeView> views) {
    if (frame_ends_.empty()) {
        first_.assign(views.begin(), views.end());
        last_ = first_;
        frame_ends_.push_back(0);
        return;
    }
    if (views.size() != last_.size()) throw std::invalid_argument("the panel's gauges changed between frames");
    for (std::size_t g = 0; g < views.size(); ++g) {
        // This check comes before the elements are walked: it includes their number, so the index
        // into `last_` below stays in range.
        if (!same_gauge(views[g], last_[g])) throw std::invalid_argument("gauge " + views[g].module_name + " changed between frames");
        for (std::size_t e = 0; e < views[g].elements.size(); ++e) {
            const ElementView& now = views[g].elements[e];
            ElementView& before = last_[g].elements[e];
            if (same_look(now, before)) continue;
            changes_.push_back({static_cast<std::uint32_t>(g), static_cast<std::uint32_t>(e), now});
            before = now;
        }
    }
    // A frame is counted even if nothing moved: ends of 0, 3, 3 mean three changes in the second
    // frame and none in the third.
    frame_ends_.push_back(changes_.size());
}

void ViewHistory::play(const std::function<void(std::size_t frame, std::span<const GaugeView> views)>& visit) const {
    // One working copy is changed from frame to frame, so the views passed to `visit` hold that
    // frame only until it returns. `next` runs on across frames and each change is applied once.
    // With no frames added, `visit` is not called.
    std::vector<GaugeView> views = first_;
    std::size_t next = 0;
    for (std::size_t frame = 0; frame < frame_ends_.size(); ++frame) {
        for (; next < frame_ends_[frame]; ++next) {
            const Change& change = changes_[next];
            views[change.gauge].elements[change.element] = change.view;
        }
        visit(frame, views);
    }
}

}  // namespace bench::folder
