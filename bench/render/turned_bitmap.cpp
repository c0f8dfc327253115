// Bilinear sampling of a turned bitmap in fixed point; see turned_bitmap.h.
#include "bench/render/turned_bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace bench {

namespace {

constexpr int fixed_bits = 16;                        // 16.16 fixed point, as Pixman steps
constexpr std::int64_t fixed_one = std::int64_t{1} << fixed_bits;
constexpr std::int64_t fixed_half = fixed_one / 2;
constexpr int weight_bits = 7;                        // Pixman's bilinear weights
constexpr int weight_shift = fixed_bits - weight_bits;
constexpr std::int64_t weight_mask = (std::int64_t{1} << weight_bits) - 1;
constexpr std::uint32_t full_weight = 256;            // the 7-bit weights, doubled to 8 bits
// Bounds within which every product below fits 64 bits: a mapping's scale and
// shear entries, its translation (bitmap pixels), and the target's size.
constexpr double largest_linear_entry = 1 << 12;
constexpr double largest_translation = 1 << 20;
constexpr int largest_target_px = 1 << 15;

// Channels 0 and 2 of a pixel (blue and red; green and alpha after >> 8) in
// 32-bit lanes, so that a weight of up to 65536 times a channel keeps its lane.
std::uint64_t lanes(std::uint32_t pixel) {
    return (pixel & 0xFFu) | (static_cast<std::uint64_t>(pixel & 0xFF0000u) << 16);
}

// The sum of the lanes' weighted channels, back in a pixel's channels 0 and 2.
std::uint32_t from_lanes(std::uint64_t sum) {
    return static_cast<std::uint32_t>((sum >> fixed_bits) & 0xFFu) |
           static_cast<std::uint32_t>((sum >> (32 + fixed_bits)) & 0xFFu) << 16;
}

std::int64_t to_fixed(double value) { return std::llround(value * static_cast<double>(fixed_one)); }

}  // namespace

TurnedBitmap::TurnedBitmap(cairo_surface_t* image) {
    if (cairo_image_surface_get_format(image) != CAIRO_FORMAT_ARGB32) {
        throw std::invalid_argument("a turned bitmap needs an ARGB32 image");
    }
    cairo_surface_flush(image);
    width_ = cairo_image_surface_get_width(image);
    height_ = cairo_image_surface_get_height(image);
    row_px_ = width_ + 2;
    bordered_.assign(static_cast<std::size_t>(row_px_) * (height_ + 2), 0u);
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (int y = 0; y < height_; ++y) {
        std::memcpy(&bordered_[static_cast<std::size_t>(y + 1) * row_px_ + 1], data + static_cast<std::ptrdiff_t>(y) * stride,
                    static_cast<std::size_t>(width_) * sizeof(std::uint32_t));
    }
}

bool TurnedBitmap::paint_over(const cairo_matrix_t& to_bitmap, const ArgbPixels& target, PixelRect rect,
                              PointPx exact_at) const {
    for (const double entry : {to_bitmap.xx, to_bitmap.yx, to_bitmap.xy, to_bitmap.yy}) {
        if (!(std::abs(entry) <= largest_linear_entry)) return false;
    }
    for (const double entry : {to_bitmap.x0, to_bitmap.y0}) {
        if (!(std::abs(entry) <= largest_translation)) return false;
    }
    if (target.width > largest_target_px || target.height > largest_target_px) return false;
    if (!(std::abs(exact_at.x) <= largest_target_px && std::abs(exact_at.y) <= largest_target_px)) return false;
    const int left = std::max(rect.x, 0), right = std::min(rect.x + rect.width, target.width);
    const int top = std::max(rect.y, 0), bottom = std::min(rect.y + rect.height, target.height);
    if (left >= right || top >= bottom || width_ == 0 || height_ == 0) return true;

    const std::int64_t xx = to_fixed(to_bitmap.xx), xy = to_fixed(to_bitmap.xy);
    const std::int64_t yx = to_fixed(to_bitmap.yx), yy = to_fixed(to_bitmap.yy);
    // The translation that makes the rounded mapping exact at `exact_at`:
    // the rounding of the other entries then grows only with the distance from it.
    const std::int64_t at_x = to_fixed(exact_at.x), at_y = to_fixed(exact_at.y);
    double exact_x = exact_at.x, exact_y = exact_at.y;
    cairo_matrix_transform_point(&to_bitmap, &exact_x, &exact_y);
    const std::int64_t x0 = to_fixed(exact_x) - ((xx * at_x + xy * at_y + fixed_half) >> fixed_bits);
    const std::int64_t y0 = to_fixed(exact_y) - ((yx * at_x + yy * at_y + fixed_half) >> fixed_bits);
    const auto along = static_cast<std::uint64_t>(width_) + 1, down = static_cast<std::uint64_t>(height_) + 1;
    auto* rows = reinterpret_cast<unsigned char*>(target.pixels);
    for (int y = top; y < bottom; ++y) {
        // The row's first pixel centre in the bitmap, less half a pixel: its
        // sample's top left pixel and the weights of the four.
        const std::int64_t centre_x = left * fixed_one + fixed_half, centre_y = y * fixed_one + fixed_half;
        std::int64_t u = ((xx * centre_x + xy * centre_y + fixed_half) >> fixed_bits) + x0 - fixed_half;
        std::int64_t v = ((yx * centre_x + yy * centre_y + fixed_half) >> fixed_bits) + y0 - fixed_half;
        auto* out = reinterpret_cast<std::uint32_t*>(rows + static_cast<std::ptrdiff_t>(y) * target.stride_bytes);
        for (int x = left; x < right; ++x, u += xx, v += yx) {
            // Bordered, the sample's top left pixel lies one down and one across.
            const std::int64_t column = (u >> fixed_bits) + 1, row = (v >> fixed_bits) + 1;
            if (static_cast<std::uint64_t>(column) >= along || static_cast<std::uint64_t>(row) >= down) continue;
            const std::uint32_t* at = &bordered_[static_cast<std::size_t>(row) * row_px_ + static_cast<std::size_t>(column)];
            const std::uint32_t top_left = at[0], top_right = at[1], bottom_left = at[row_px_], bottom_right = at[row_px_ + 1];
            if ((top_left | top_right | bottom_left | bottom_right) == 0) continue;
            const auto across = static_cast<std::uint32_t>((u >> weight_shift) & weight_mask) << 1;
            const auto below = static_cast<std::uint32_t>((v >> weight_shift) & weight_mask) << 1;
            const std::uint64_t w_bottom_right = across * below, w_top_right = across * (full_weight - below);
            const std::uint64_t w_bottom_left = (full_weight - across) * below;
            const std::uint64_t w_top_left = (full_weight - across) * (full_weight - below);
            const std::uint64_t blue_red = lanes(top_left) * w_top_left + lanes(top_right) * w_top_right +
                                           lanes(bottom_left) * w_bottom_left + lanes(bottom_right) * w_bottom_right;
            const std::uint64_t green_alpha = lanes(top_left >> 8) * w_top_left + lanes(top_right >> 8) * w_top_right +
                                              lanes(bottom_left >> 8) * w_bottom_left +
                                              lanes(bottom_right >> 8) * w_bottom_right;
            const std::uint32_t sample = from_lanes(blue_red) | from_lanes(green_alpha) << 8;
            out[x] = (sample >> 24) == 0xFFu ? sample : argb::over(sample, out[x]);
        }
    }
    return true;
}

}  // namespace bench
