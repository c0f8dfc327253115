// Turning palette bitmaps into Cairo surfaces.
#include "bench/render/bitmap_surfaces.h"

#include <algorithm>
#include <cstdint>

#include "bench/render/rgb_image.h"

namespace bench {

namespace {

constexpr int mask_window_level = 8;  // a mask's window is near-black, at most this bright

SurfaceHandle new_surface(cairo_format_t format, int width, int height) {
    SurfaceHandle surface(cairo_image_surface_create(format, width, height));
    check_cairo(cairo_surface_status(surface.get()), "bitmap surface");
    cairo_surface_flush(surface.get());
    return surface;
}

// Calls `pixel(x, y) -> word` for each pixel and stores the words in an ARGB32 surface.
template <typename Pixel>
SurfaceHandle argb_surface(const Bitmap& bitmap, Pixel pixel) {
    SurfaceHandle surface = new_surface(CAIRO_FORMAT_ARGB32, bitmap.width, bitmap.height);
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < bitmap.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < bitmap.width; ++x) row[x] = pixel(bitmap.at(x, y));
    }
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

bool is_mark(Rgb colour) { return std::max({colour.r, colour.g, colour.b}) > mask_window_level; }

}  // namespace

BitmapSurfaces::Made& BitmapSurfaces::made(const Bitmap& bitmap, Use use) {
    const auto key = std::make_pair(&bitmap, use);
    if (auto known = made_.find(key); known != made_.end()) return known->second;
    Made made;
    switch (use) {
    case Use::opaque:
        made.surface = argb_surface(bitmap, [](Rgb colour) { return argb_of(colour); });
        break;
    case Use::transparent_black:
        made.surface = argb_surface(bitmap, [](Rgb colour) { return colour.is_pure_black() ? 0u : argb_of(colour); });
        break;
    case Use::marks: {
        made.surface = argb_surface(bitmap, [](Rgb colour) { return is_mark(colour) ? argb_of(colour) : 0u; });
        int left = bitmap.width, top = bitmap.height, right = -1, bottom = -1;
        for (int y = 0; y < bitmap.height; ++y) {
            for (int x = 0; x < bitmap.width; ++x) {
                if (!is_mark(bitmap.at(x, y))) continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        if (right >= 0) made.marks_box = {left, top, right - left + 1, bottom - top + 1};
        break;
    }
    case Use::mask: {
        made.surface = new_surface(CAIRO_FORMAT_A8, bitmap.width, bitmap.height);
        unsigned char* data = cairo_image_surface_get_data(made.surface.get());
        const int stride = cairo_image_surface_get_stride(made.surface.get());
        for (int y = 0; y < bitmap.height; ++y) {
            for (int x = 0; x < bitmap.width; ++x) {
                data[static_cast<std::ptrdiff_t>(y) * stride + x] = bitmap.at(x, y).is_pure_black() ? 0 : 255;
            }
        }
        cairo_surface_mark_dirty(made.surface.get());
        break;
    }
    }
    return made_.emplace(key, std::move(made)).first->second;
}

cairo_surface_t* BitmapSurfaces::image(const Bitmap& bitmap, bool black_transparent) {
    return made(bitmap, black_transparent ? Use::transparent_black : Use::opaque).surface.get();
}

cairo_surface_t* BitmapSurfaces::mask(const Bitmap& mask) { return made(mask, Use::mask).surface.get(); }

cairo_surface_t* BitmapSurfaces::mask_marks(const Bitmap& mask) { return made(mask, Use::marks).surface.get(); }

BitmapBox BitmapSurfaces::mask_marks_box(const Bitmap& mask) { return made(mask, Use::marks).marks_box; }

}  // namespace bench
