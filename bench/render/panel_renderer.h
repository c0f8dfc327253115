// The instrument panel drawn straight into a pixel buffer at any size: the
// gauges laid out at their real relative sizes on a panel of matt dark paint,
// each gauge drawn as the host draws it. What does not change between frames
// (the paint, the gauges' shadows, the dial faces, cases and screws, the
// backgrounds) is drawn once per target size and kept; a frame then draws only
// the elements whose look changed and what they uncover. The live window, the
// flight's pictures and the showcase all draw through it.
#pragma once

#include <cstdint>
#include <list>
#include <utility>
#include <span>
#include <vector>

#include "bench/core/gauge_view.h"
#include "bench/render/bitmap_surfaces.h"
#include "bench/render/gauge_painter.h"
#include "bench/render/panel_layout.h"
#include "bench/render/rgb_image.h"
#include "bench/render/text_painter.h"
#include "bench/render/turned_bitmap.h"

namespace bench {

// A caller's pixel buffer; the panel writes every pixel opaque.
using PanelTarget = ArgbPixels;

class PanelRenderer {
public:
    // The gauges in the panel's order, left to right. The views' bitmaps must
    // stay loaded while the renderer lives; later frames' views of the same
    // gauges are drawn with draw().
    explicit PanelRenderer(std::span<const GaugeView> gauges, PanelSpacing spacing = {},
                           PanelArrangement arrangement = PanelArrangement::row, std::size_t grid_columns = 2);
    // The gauges where `layout` puts them (laid out for these gauges' sizes).
    PanelRenderer(std::span<const GaugeView> gauges, PanelLayout layout, PanelSpacing spacing = {});

    const PanelLayout& layout() const { return layout_; }
    // Where the panel and its gauges lie on a target of this size (for clicks:
    // gauge_at maps a target pixel to a gauge's background pixel).
    PanelPlacement placement(int target_width, int target_height) const {
        return PanelPlacement(layout_, target_width, target_height);
    }

    // Draws the frame of `views` (one per gauge, in the panel's order) into
    // `target`, the panel fitted to it. When the target is the one drawn into
    // last (same pixels, size and stride) it must still hold that frame, and
    // only what changed is drawn; returns the rectangles that changed. Hand a
    // window the buffer itself, not a locked texture whose content is lost.
    std::span<const PixelRect> draw(std::span<const GaugeView> views, const PanelTarget& target);

    // Makes the next draw() paint its target whole.
    void forget_target() { last_.pixels = nullptr; }

    // A picture of the frame, the panel `scale` times its size at scale 1.
    RgbImage picture(std::span<const GaugeView> views, double scale = 1.0);

private:
    struct StaticLayer {
        PanelPlacement placement;
        RgbImage pixels;
    };
    // Where each element was drawn in the last frame (target pixels) and what it showed.
    struct DrawnElement {
        ElementLook look;
        std::vector<PixelRect> boxes;   // the target pixels it may have changed (a needle in pieces)
        PixelRect box;                  // round them all
    };
    struct LastFrame {
        const std::uint32_t* pixels = nullptr;
        int width = 0, height = 0, stride_bytes = 0;
        std::vector<std::vector<DrawnElement>> gauges;
    };

    const StaticLayer& static_layer(std::span<const GaugeView> views, int width, int height);
    void paint_static_layer(std::span<const GaugeView> views, StaticLayer& layer);
    void check_views(std::span<const GaugeView> views) const;
    // Where the element draws when it shows `drawn.look`, into `drawn`.
    void place_element(const PanelPlacement& placement, std::size_t gauge, const GaugeView& view,
                       const ElementView& element, DrawnElement& drawn);
    // Draws the whole frame; records what it drew in `drawn` when given.
    void draw_whole(std::span<const GaugeView> views, const PanelTarget& target,
                    std::vector<std::vector<DrawnElement>>* drawn);

    PanelLayout layout_;
    PanelSpacing spacing_;
    BitmapSurfaces surfaces_;
    TextPainter text_;
    GaugePainter painter_;
    SurfaceHandle paint_grain_;
    std::list<StaticLayer> layers_;   // most recently used first
    LastFrame last_;
    std::vector<PixelRect> changed_;
    std::vector<cairo_rectangle_int_t> damage_;   // boxes on their way into a region
};

// A picture of the gauges on the panel with a renderer of its own.
RgbImage draw_panel(std::span<const GaugeView> views, double scale = 1.0);

}  // namespace bench
