// Laying an image over target pixels; see argb_pixels.h.
#include "bench/render/argb_pixels.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace bench {

// Clips the image's rectangle to both the target and `within`, then blends what is left row by row
// straight into the target's memory. Rows and columns count in target pixels, and subtracting x
// and y gives the image's own.
void lay_over(cairo_surface_t* image, int x, int y, const ArgbPixels& target, const PixelRect& within) {
    if (cairo_image_surface_get_format(image) != CAIRO_FORMAT_ARGB32) {
        throw std::invalid_argument("laying an image over a panel needs an ARGB32 image");
    }
    // Cairo may hold drawing back, so it must be finished before the pixels are read directly.
    cairo_surface_flush(image);
    const int width = cairo_image_surface_get_width(image), height = cairo_image_surface_get_height(image);
    // Widened, so that no sum of coordinates can overflow.
    const auto left = static_cast<int>(std::max<long long>({within.x, x, 0}));
    const auto top = static_cast<int>(std::max<long long>({within.y, y, 0}));
    // With within.x 10 and width 50, x 40, an image 100 wide and a target 55 wide, left is 40 and
    // right is min(60, 140, 55) = 55.
    const auto right = static_cast<int>(std::min<long long>(
        {static_cast<long long>(within.x) + within.width, static_cast<long long>(x) + width, target.width}));
    const auto bottom = static_cast<int>(std::min<long long>(
        {static_cast<long long>(within.y) + within.height, static_cast<long long>(y) + height, target.height}));
    if (left >= right || top >= bottom) return;
    const unsigned char* from = cairo_image_surface_get_data(image);
    const int from_stride = cairo_image_surface_get_stride(image);
    auto* to = reinterpret_cast<unsigned char*>(target.pixels);
    for (int row = top; row < bottom; ++row) {
        const auto* source = reinterpret_cast<const std::uint32_t*>(from + static_cast<std::ptrdiff_t>(row - y) * from_stride);
        auto* out = reinterpret_cast<std::uint32_t*>(to + static_cast<std::ptrdiff_t>(row) * target.stride_bytes);
        for (int column = left; column < right; ++column) {
            const std::uint32_t pixel = source[column - x];
            if (pixel == 0) continue;
            // An opaque pixel keeps nothing of the target, so copying it gives what the blend
            // would.
            out[column] = (pixel >> 24) == 0xFFu ? pixel : argb::over(pixel, out[column]);
        }
    }
}

}  // namespace bench
