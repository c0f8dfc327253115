// Every frame's gauge views, kept for the pictures a folder decides on only
// after their frames have passed (a key moment in the middle of a stretch
// whose end is not yet known, the contact sheet's frames spread over a
// flight of a length not yet known). A frame is kept as the elements that
// changed since the frame before, so a long flight costs little memory;
// played back from the first frame, the views come out as they were.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "bench/core/gauge_view.h"

namespace bench::folder {

class ViewHistory {
public:
    // The next frame's views. The gauges and their element chains stay those
    // of the first frame (a panel keeps its gauges); throws
    // std::invalid_argument when they do not.
    void add(std::span<const GaugeView> views);

    std::size_t frames() const { return frame_ends_.size(); }

    // Hands `visit` every frame's views in order, `frame` counting from 0.
    // The views point into the modules' records and bitmaps as they did when
    // added: the modules must still be loaded.
    void play(const std::function<void(std::size_t frame, std::span<const GaugeView> views)>& visit) const;

private:
    struct Change {
        std::uint32_t gauge = 0;
        std::uint32_t element = 0;
        ElementView view;
    };

    std::vector<GaugeView> first_;      // the first frame whole
    std::vector<GaugeView> last_;       // the frame added last, to compare the next with
    std::vector<Change> changes_;       // every frame's changes after the first, in order
    std::vector<std::size_t> frame_ends_;   // where each frame's changes end in changes_
};

}  // namespace bench::folder
