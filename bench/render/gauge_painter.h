// Drawing one gauge's element chain with Cairo, each element kind as the host
// draws it, in the gauge's background pixels (the context maps them to the
// picture at whatever size). For a panel that redraws only what changed, it
// also says what an element shows and where it may draw.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

#include "bench/core/gauge_view.h"
#include "bench/render/bitmap_surfaces.h"
#include "bench/render/text_painter.h"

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

    ElementLook look(const GaugeView& view, const ElementView& element) const;
    // Where the element draws when it shows `look`.
    GaugeArea area(const GaugeView& view, const ElementView& element, const ElementLook& look);
    void paint(cairo_t* context, const GaugeView& view, const ElementView& element, const ElementLook& look);

    // The whole gauge, the static part and every element from the background up.
    // Throws std::runtime_error naming the module and the element when the view
    // lacks a bitmap that an element needs.
    void paint_all(cairo_t* context, const GaugeView& view);

private:
    const Bitmap& bitmap(const GaugeView& view, const ElementView& element, std::int32_t id) const;

    BitmapSurfaces& surfaces_;
    TextPainter& text_;
};

}  // namespace bench
