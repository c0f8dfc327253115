// The gauges' 8-bit bitmaps as Cairo surfaces, made once and kept: as an image
// (with pure black left transparent where the element asks for it), as a
// sprite's mask (open where the mask is not pure black), and as what a mask
// paints over its window (its frame and index in clear colours).
#pragma once

#include <map>
#include <utility>

#include "bench/core/bitmap.h"
#include "bench/render/cairo_handles.h"

namespace bench {

// Where something lies on a bitmap, in its pixels; empty when width or height is 0.
struct BitmapBox {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
};

class BitmapSurfaces {
public:
    // The bitmap as an ARGB32 surface; with `black_transparent` its pure black
    // pixels are fully transparent.
    cairo_surface_t* image(const Bitmap& bitmap, bool black_transparent);
    // An A8 surface, opaque where `mask` is not pure black.
    cairo_surface_t* mask(const Bitmap& mask);
    // The mask's clear-coloured pixels (its frame and index), the rest transparent.
    cairo_surface_t* mask_marks(const Bitmap& mask);
    // Where the mask's clear-coloured pixels lie.
    BitmapBox mask_marks_box(const Bitmap& mask);

private:
    enum class Use { opaque, transparent_black, mask, marks };
    struct Made {
        SurfaceHandle surface;
        BitmapBox marks_box;
    };
    Made& made(const Bitmap& bitmap, Use use);

    // Keyed by the bitmap's address: the gauges' bitmaps stay put while they are loaded.
    std::map<std::pair<const Bitmap*, Use>, Made> made_;
};

}  // namespace bench
