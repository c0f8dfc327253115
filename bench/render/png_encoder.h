// libpng encoding rows of pixels into room the caller gives, large enough for
// any outcome, so that nothing grows or throws while libpng runs; libpng's
// own error comes back as an exception once it is left. The pictures' files
// and the browsers' frames both encode through it, each in its own style.
#pragma once

#include <cstddef>
#include <optional>
#include <span>

namespace bench {

// The rows to encode, each `width` pixels, `stride_bytes` apart.
struct PngRows {
    const unsigned char* top_row = nullptr;
    std::size_t stride_bytes = 0;
    int width = 0, height = 0;
    // Pixels as 32-bit native ARGB words (Cairo's ARGB32, alpha dropped)
    // rather than R, G, B bytes.
    bool argb_words = false;
    // Pixels as R, G, B, A bytes, written with their alpha.
    bool rgba_bytes = false;
};

struct PngStyle {
    std::optional<int> compression_level;   // zlib's default when none
    std::optional<int> filters;             // libpng's choice when none
    bool srgb_chunk = false;
};

// Encodes `rows` into `room`; returns the bytes it took. Throws
// std::runtime_error "cannot encode the PNG (...)" naming why.
std::size_t encode_png_into(const PngRows& rows, const PngStyle& style, std::span<std::byte> room);

}  // namespace bench
