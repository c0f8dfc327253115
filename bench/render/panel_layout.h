// Where the gauges lie on the panel. Each gauge is drawn at its real relative
// size: its background's width is its nominal size from the gauge header (80
// or 60 mm), and at scale 1 a millimetre takes as many pixels as the largest
// gauge's bitmap gives it, so that gauge keeps its bitmap size. The gauges
// stand in a row from left to right, centred in the row's height, or in a
// column from top to bottom, centred in the column's width, or in a grid:
// rows of a few gauges, each row centred in the panel's width.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "bench/core/gauge_view.h"

namespace bench {

// A rectangle of whole pixels on a picture or window.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    bool contains(double px, double py) const { return px >= x && py >= y && px < x + width && py < y + height; }
    bool operator==(const PixelRect&) const = default;
};

// A point of one gauge's background, in its pixels (what a click takes).
struct GaugePoint {
    std::size_t gauge = 0;   // index in the panel's order
    int x = 0, y = 0;
};

// A gauge's size as the layout needs it.
struct GaugeSize {
    int background_width = 0, background_height = 0;
    int size_mm = 0;          // 0: no nominal size, drawn at its bitmap's size
};

GaugeSize gauge_size(const GaugeView& view);

struct PanelSpacing {
    double margin_px = 28.0;   // panel around the row of gauges, at scale 1
    double gap_px = 22.0;      // between neighbouring gauges, at scale 1
};

// How the gauges stand on the panel.
enum class PanelArrangement { row, column, grid };

// A layout of the user's own: each gauge in a box, drawn as large as fits in
// it with its shape kept, centred. The boxes are in the layout's pixels at
// scale 1, or in cells of a grid: square cells as wide as the widest gauge
// at scale 1, the panel's gap between them and its margin round them.
struct GaugeBox {
    double x = 0.0, y = 0.0, width = 0.0, height = 0.0;
    bool operator==(const GaugeBox&) const = default;
};
struct GaugeBoxes {
    std::vector<GaugeBox> boxes;   // one per gauge, in the panel's order
    bool grid = false;
    // The layout's size, in its pixels or cells; 0: round the boxes, with the
    // space left of and above them kept right of and below them.
    double width = 0.0, height = 0.0;
    bool operator==(const GaugeBoxes&) const = default;
};

class PanelLayout {
public:
    // `grid_columns`: the gauges in each row of a grid (at least 1), the last row perhaps fewer.
    explicit PanelLayout(std::span<const GaugeSize> gauges, PanelSpacing spacing = {},
                         PanelArrangement arrangement = PanelArrangement::row, std::size_t grid_columns = 2);
    // Each gauge in its box; throws std::invalid_argument when the boxes are
    // not one per gauge or one has no area.
    PanelLayout(std::span<const GaugeSize> gauges, const GaugeBoxes& boxes, PanelSpacing spacing = {});

    struct Slot {
        double x = 0.0, y = 0.0, width = 0.0, height = 0.0;  // at scale 1
    };
    double width() const { return width_; }
    double height() const { return height_; }
    double px_per_mm() const { return px_per_mm_; }
    const std::vector<Slot>& slots() const { return slots_; }
    const std::vector<GaugeSize>& gauges() const { return gauges_; }

    // The picture size of the panel at `scale`.
    PixelRect size_at(double scale) const;

private:
    void measure(std::span<const GaugeSize> gauges);
    double nominal_width(const GaugeSize& gauge) const;
    void lay_out_grid(PanelSpacing spacing, std::size_t columns);

    std::vector<GaugeSize> gauges_;
    std::vector<Slot> slots_;
    double width_ = 0.0, height_ = 0.0, px_per_mm_ = 1.0;
};

// The panel on a target of any size: as large as fits with its aspect kept,
// centred; the panel's paint fills the rest of the target.
class PanelPlacement {
public:
    PanelPlacement(const PanelLayout& layout, int target_width, int target_height);

    double scale() const { return scale_; }
    int target_width() const { return target_width_; }
    int target_height() const { return target_height_; }
    // The gauge's rectangle on the target: its background fills it.
    PixelRect gauge_rect(std::size_t gauge) const { return rects_.at(gauge); }
    // The gauge and its background pixel under target point (x, y), if any.
    std::optional<GaugePoint> gauge_at(double x, double y) const;
    // Target pixels per background pixel of the gauge, across and down.
    double gauge_scale_x(std::size_t gauge) const;
    double gauge_scale_y(std::size_t gauge) const;

private:
    std::vector<GaugeSize> gauges_;
    int target_width_, target_height_;
    double scale_ = 1.0;
    std::vector<PixelRect> rects_;
};

}  // namespace bench
