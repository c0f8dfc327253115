// Pixels in Cairo's ARGB32 layout (SDL's ARGB8888: one native-endian word a
// pixel, alpha in the top byte, colours premultiplied by it), and laying such
// pixels over others as Cairo's OVER operator does, rounded as Pixman rounds
// it, for the frames that redraw only what changed.
#pragma once

#include <cairo.h>

#include <cstdint>

#include "bench/render/panel_layout.h"

namespace bench {

// A buffer of pixels, `stride_bytes` a row (a multiple of 4).
struct ArgbPixels {
    std::uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    int stride_bytes = 0;
};

namespace argb {

inline constexpr std::uint32_t low_lanes = 0x00FF00FFu;   // channels 0 and 2 of a pixel, 16 bits apart

// Each channel of the lanes times `factor` / 255, rounded to nearest.
inline std::uint32_t scale_lanes(std::uint32_t channels, std::uint32_t factor) {
    const std::uint32_t t = channels * factor + 0x00800080u;
    return ((t + ((t >> 8) & low_lanes)) >> 8) & low_lanes;
}

// Adds two sets of lanes, each channel held at 255.
inline std::uint32_t add_lanes_saturated(std::uint32_t a, std::uint32_t b) {
    std::uint32_t sum = a + b;
    sum |= 0x01000100u - ((sum >> 8) & 0x00010001u);
    return sum & low_lanes;
}

// `source` over `target`: each channel s + d * (255 - source alpha) / 255.
inline std::uint32_t over(std::uint32_t source, std::uint32_t target) {
    const std::uint32_t kept = 255u - (source >> 24);
    return add_lanes_saturated(source & low_lanes, scale_lanes(target & low_lanes, kept)) |
           add_lanes_saturated((source >> 8) & low_lanes, scale_lanes((target >> 8) & low_lanes, kept)) << 8;
}

}  // namespace argb

// Lays `image` (an ARGB32 image surface) with its top left pixel at target
// pixel (x, y) over `target`, inside `within` only.
void lay_over(cairo_surface_t* image, int x, int y, const ArgbPixels& target, const PixelRect& within);

}  // namespace bench
