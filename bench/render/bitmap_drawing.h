// Laying a gauge bitmap onto the picture: upright at a corner (static images,
// icons), or turned about a pivot (needles, the sprite's texture). Pure black
// is left out where the element's image flags make it transparent.
#pragma once

#include "bench/core/bitmap.h"
#include "bench/render/rgb_image.h"

namespace bench {

// A point in continuous picture coordinates: pixel (x, y) covers [x, x+1) x [y, y+1),
// so its centre is (x + 0.5, y + 0.5).
struct PointPx {
    double x = 0.0, y = 0.0;
};

// The centre of pixel (x, y).
inline PointPx pixel_centre(int x, int y) { return {x + 0.5, y + 0.5}; }

// Copies `bitmap` with its top-left corner at (x, y), pixel for pixel.
void draw_bitmap(RgbImage& target, const Bitmap& bitmap, int x, int y, bool black_transparent);

// Where a turned bitmap may show: everywhere, or only where `mask` (placed with
// its top-left corner at the picture's origin) is not pure black.
struct TurnedBitmap {
    const Bitmap* bitmap = nullptr;
    bool black_transparent = false;
    PointPx pivot_in_bitmap;            // the point of the bitmap that stays put
    PointPx pivot_on_target;            // where that point lies on the picture
    double clockwise_deg = 0.0;         // the turn on the screen, clockwise positive
    const Bitmap* mask = nullptr;
};

// Draws the bitmap turned about its pivot. Each picture pixel is sampled at 4 x 4
// points mapped back into the bitmap; transparent and outside texels only lower
// the pixel's coverage, so the edges are smooth without a dark fringe, and the
// inverse mapping leaves no gaps. An unturned bitmap comes out pixel for pixel.
void draw_turned_bitmap(RgbImage& target, const TurnedBitmap& turned);

}  // namespace bench
