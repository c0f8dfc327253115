// A gauge bitmap as the module carries it: 8 bits a pixel into a 256-colour
// palette. Palette colour (0, 0, 0) is "pure black", transparent on elements
// with image flag 0x1.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace bench {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
    bool is_pure_black() const { return r == 0 && g == 0 && b == 0; }
};

struct Bitmap {
    int width = 0;
    int height = 0;
    std::array<Rgb, 256> palette{};
    std::vector<std::uint8_t> indices;  // row-major, top row first

    Rgb at(int x, int y) const { return palette[indices[static_cast<std::size_t>(y) * width + x]]; }
};

// Decodes an uncompressed 8-bit BMP file; throws std::runtime_error naming
// `origin` on anything else.
Bitmap decode_bmp(std::span<const std::uint8_t> file, const std::string& origin);

// All bitmaps of one module, by resource id.
class BitmapSet {
public:
    void add(std::int32_t id, Bitmap bitmap) { bitmaps_[id] = std::move(bitmap); }
    const Bitmap* find(std::int32_t id) const {
        auto found = bitmaps_.find(id);
        return found == bitmaps_.end() ? nullptr : &found->second;
    }
    const std::map<std::int32_t, Bitmap>& all() const { return bitmaps_; }

private:
    std::map<std::int32_t, Bitmap> bitmaps_;
};

}  // namespace bench
