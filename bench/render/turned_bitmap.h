// A bitmap turned and scaled onto opaque target pixels for the frames that
// redraw only what moved. It samples as Pixman's bilinear filter does (16.16
// fixed-point sample points stepped along each row, 7-bit weights, nothing
// outside the bitmap) and lays the sample over the target with premultiplied
// alpha, but skips the pixels where the bitmap gives nothing and needs no
// set-up per span: Pixman's general path spent most of a moving needle's
// frame on those.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

#include "bench/render/argb_pixels.h"
#include "bench/render/panel_layout.h"
#include "bench/render/rgb_image.h"

namespace bench {

class TurnedBitmap {
public:
    // A copy of `image` (an ARGB32 image surface) with a transparent border of
    // one pixel, so that a sample's four pixels need no bounds checks.
    explicit TurnedBitmap(cairo_surface_t* image);

    // Lays the bitmap over the opaque pixels of `target` inside `rect`, the
    // target point (x, y) showing the bitmap at `target_to_bitmap`(x, y).
    // Returns false, drawing nothing, when that mapping is too large to step
    // in fixed point (far beyond any panel's).
    // The fixed-point mapping is made exact at target point `exact_at` (the
    // middle of what Cairo would composite), as Cairo makes Pixman's.
    bool paint_over(const cairo_matrix_t& target_to_bitmap, const ArgbPixels& target, PixelRect rect,
                    PointPx exact_at) const;

private:
    int width_ = 0, height_ = 0;   // the bitmap's
    int row_px_ = 0;               // a bordered row: width_ + 2
    std::vector<std::uint32_t> bordered_;
};

}  // namespace bench
