// Drawing one gauge's element chain with Cairo, each element kind as the host
// draws it, in the gauge's background pixels (the context maps them to the
// picture at whatever size). For a panel that redraws only what changed, it
// also says what an element shows and where it may draw.
#pragma once

#include <cairo.h>

#include <compare>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "bench/core/gauge_view.h"
#include "bench/render/bitmap_surfaces.h"
#include "bench/render/cairo_handles.h"
#include "bench/render/panel_layout.h"
#include "bench/render/text_painter.h"
#include "bench/render/turned_bitmap.h"

namespace bench {

// What an element shows after a frame: two frames with equal looks draw the
// element alike.
struct ElementLook {
    bool shown = false;
    double turn_deg = 0.0;        // needles: the drawn angle; the sprite: its texture's turn
    std::int32_t bitmap_id = 0;   // icons: the image shown
    std::string text;             // strings
    bool operator==(const ElementLook&) const = default;
};

// An area of the background in its pixels, edges exclusive; empty when it has no extent.
// A bitmap turned about a point of it that lies at `pivot` on the background.
struct Turned {
    PointPx pivot_in_bitmap;
    PointPx pivot;
    double clockwise_deg = 0.0;
};

struct GaugeArea {
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
    bool empty() const { return !(right > left && bottom > top); }
};

class GaugePainter {
public:
    GaugePainter(BitmapSurfaces& surfaces, TextPainter& text) : surfaces_(surfaces), text_(text) {}

    // What never changes between frames: the bench's dial face under the
    // gauge, if it has one, and the static images (the background).
    void paint_static(cairo_t* context, const GaugeView& view);

    // Whether the element belongs to what paint_static draws.
    static bool is_static(const ElementView& element);
    // Whether the element, painted for a frame, keeps within the pixels the
    // frame redraws by itself (needles, icons and the sprite do); text needs
    // the context clipped.
    static bool keeps_within(const ElementView& element);

    ElementLook look(const GaugeView& view, const ElementView& element) const;
    // Where the element draws when it shows `look`.
    GaugeArea area(const GaugeView& view, const ElementView& element, const ElementLook& look);
    // Paints the element. A frame drawn over the last one names the target
    // pixels it redraws of the element's boxes, `redrawn` (on the context's
    // target surface): a needle is then sampled only there, icons and the
    // sprite laid there from copies sampled once per look and place. A needle
    // is the same but for where a row's sampling starts, which may round a
    // channel of an edge pixel the other way; pictures sample every element whole.
    void paint(cairo_t* context, const GaugeView& view, const ElementView& element, const ElementLook& look,
               const cairo_region_t* redrawn = nullptr);
    // Target pixels the element may change when it shows `look`, as boxes
    // into `boxes`, `background` mapping background pixels to the target: a
    // needle as the boxes of its pieces, which a needle turned aslant fills far
    // better than one box round it; any other element in one box.
    void boxes(const cairo_matrix_t& background, const GaugeView& view, const ElementView& element,
               const ElementLook& look, std::vector<PixelRect>& boxes);

    // The whole gauge, the static part and every element from the background up.
    // Throws std::runtime_error naming the module and the element when the view
    // lacks a bitmap that an element needs.
    void paint_all(cairo_t* context, const GaugeView& view);

private:
    const Bitmap& bitmap(const GaugeView& view, const ElementView& element, std::int32_t id) const;
    // Paints `image` with its top left corner at `corner` (background pixels)
    // as Cairo would sample it there, from a copy sampled once per place.
    // In a frame, only inside `redrawn`.
    void paint_placed(cairo_t* context, cairo_surface_t* image, PixelPoint corner, cairo_filter_t filter,
                      const cairo_region_t* redrawn);
    // The needle inside `redrawn`; `area` is where its bitmap lies turned.
    void paint_needle_pieces(cairo_t* context, const cairo_matrix_t& background, cairo_surface_t* image,
                             const Turned& turned, const GaugeArea& area, cairo_filter_t filter,
                             const cairo_region_t* redrawn);
    // The sprite's texture seen through its mask, from a copy sampled once per turn and place.
    void paint_placed_sprite(cairo_t* context, cairo_surface_t* texture, const Turned& turned, const GaugeArea& area,
                             cairo_surface_t* mask, cairo_filter_t filter, const cairo_region_t* redrawn);

    // A needle bitmap's pieces along its length: the box of each piece's shown
    // pixels, in bitmap pixels; kept per bitmap.
    struct Piece {
        double left, top, right, bottom;
    };
    const std::vector<Piece>& pieces(cairo_surface_t* image);
    void needle_boxes(const cairo_matrix_t& background, cairo_surface_t* image, const Turned& turned,
                      std::vector<PixelRect>& boxes);
    std::map<cairo_surface_t*, std::vector<Piece>> pieces_;

    // An image sampled at its place on a target: what the target's pixels
    // from (x, y) on would take from it, found once per place and kept.
    struct PlacedKey {
        cairo_surface_t* image;
        double xx, yy, x0, y0;
        cairo_filter_t filter;
        auto operator<=>(const PlacedKey&) const = default;
    };
    struct Placed {
        SurfaceHandle surface;
        int x = 0, y = 0;
    };
    std::map<PlacedKey, Placed> placed_;
    // What `draw` paints at the `device` matrix over the target pixels of
    // `box`, sampled once into a copy of its own (`what` names it in errors).
    template <typename Draw>
    static Placed sampled_copy(const cairo_matrix_t& device, const PixelRect& box, const char* what, Draw draw);
    // Lays a placed copy on the context's target; in a frame, only inside `redrawn`.
    static void lay_placed(cairo_t* context, const Placed& placed, const cairo_region_t* redrawn);
    struct SpriteKey {
        cairo_surface_t* texture;
        cairo_surface_t* mask;
        double clockwise_deg;
        double xx, yy, x0, y0;
        cairo_filter_t filter;
        auto operator<=>(const SpriteKey&) const = default;
    };
    std::map<SpriteKey, Placed> placed_sprites_;
    std::map<cairo_surface_t*, TurnedBitmap> turned_;

    BitmapSurfaces& surfaces_;
    TextPainter& text_;
};

}  // namespace bench
