// A picture as the bench draws it: 32-bit pixels in the layout of Cairo's
// ARGB32 image surfaces (one native-endian word a pixel, alpha in the top byte,
// colours premultiplied by it), which SDL takes as ARGB8888 unchanged. The
// premultiplied colours alone are the picture over black; a panel shows
// through where the alpha is below 255 (the transparent black of a gauge, the
// corners outside a round bezel).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "bench/core/bitmap.h"
#include "bench/render/cairo_handles.h"

namespace bench {

// A point in continuous picture coordinates: pixel (x, y) covers [x, x+1) x [y, y+1),
// so its centre is (x + 0.5, y + 0.5).
struct PointPx {
    double x = 0.0, y = 0.0;
};

// The centre of pixel (x, y).
inline PointPx pixel_centre(int x, int y) { return {x + 0.5, y + 0.5}; }

inline constexpr std::uint32_t argb_opaque = 0xFF000000u;

inline std::uint32_t argb_of(Rgb colour) {
    return argb_opaque | static_cast<std::uint32_t>(colour.r) << 16 | static_cast<std::uint32_t>(colour.g) << 8 |
           colour.b;
}

struct RgbImage {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // row-major, top row first, width words a row

    RgbImage() = default;
    RgbImage(int width_px, int height_px)
        : width(width_px), height(height_px),
          pixels(static_cast<std::size_t>(width_px) * static_cast<std::size_t>(height_px), 0u) {}

    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * width + x; }
    // The colour over black.
    Rgb at(int x, int y) const {
        const std::uint32_t pixel = pixels[index(x, y)];
        return {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
                static_cast<std::uint8_t>(pixel)};
    }
    std::uint8_t alpha_at(int x, int y) const { return static_cast<std::uint8_t>(pixels[index(x, y)] >> 24); }
    // Sets pixel (x, y) to an opaque colour.
    void put(int x, int y, Rgb colour) { pixels[index(x, y)] = argb_of(colour); }
    int stride_bytes() const { return width * static_cast<int>(sizeof(std::uint32_t)); }

    // A Cairo surface drawing into these pixels; the picture must outlive it
    // and keep its size.
    SurfaceHandle surface() {
        SurfaceHandle handle(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()),
                                                                 CAIRO_FORMAT_ARGB32, width, height, stride_bytes()));
        check_cairo(cairo_surface_status(handle.get()), "picture surface");
        return handle;
    }
    // A surface to draw the picture from elsewhere; Cairo only reads its pixels.
    SurfaceHandle source_surface() const { return const_cast<RgbImage*>(this)->surface(); }
};

}  // namespace bench
