// A picture as the bench draws it: RGB pixels with a coverage (alpha) per pixel.
// The colours are premultiplied by the coverage, so `pixels` alone is the
// picture over black, and a panel shows through where the coverage is below 255
// (the transparent black of a gauge, the corners outside a round bezel).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "bench/core/bitmap.h"

namespace bench {

struct RgbImage {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;           // row-major, top row first, premultiplied
    std::vector<std::uint8_t> alpha;   // 0 = nothing drawn, 255 = fully covered

    RgbImage() = default;
    RgbImage(int width_px, int height_px)
        : width(width_px), height(height_px),
          pixels(static_cast<std::size_t>(width_px) * static_cast<std::size_t>(height_px)),
          alpha(pixels.size(), 0) {}

    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * width + x; }
    Rgb at(int x, int y) const { return pixels[index(x, y)]; }
    std::uint8_t alpha_at(int x, int y) const { return alpha[index(x, y)]; }

    // Lays `colour` with coverage `coverage` (0..1) over pixel (x, y).
    void blend(int x, int y, Rgb colour, double coverage);
    // Sets pixel (x, y) to an opaque colour.
    void put(int x, int y, Rgb colour) {
        pixels[index(x, y)] = colour;
        alpha[index(x, y)] = 255;
    }
};

}  // namespace bench
