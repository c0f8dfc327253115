// Reads a gauge bitmap as the build left it for inspection,
// <build>/bitmaps/<module>/0xID.bmp (an uncompressed 8-bit BMP), so that tests
// can check the artwork the module carries. The build directory comes from
// PANEL_BUILD_DIR, which add_panel_test sets.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace test_support {

struct BuiltRgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const BuiltRgb&) const = default;
    bool is_pure_black() const { return r == 0 && g == 0 && b == 0; }
};

struct BuiltBitmap {
    int width = 0;
    int height = 0;
    int bits_per_pixel = 0;
    std::array<BuiltRgb, 256> palette{};
    std::vector<std::uint8_t> indices;  // row-major, top row first

    std::uint8_t index_at(int x, int y) const { return indices[static_cast<std::size_t>(y) * width + x]; }
    BuiltRgb at(int x, int y) const { return palette[index_at(x, y)]; }
};

inline std::uint32_t bmp_word(const std::vector<std::uint8_t>& file, std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = value << 8 | file.at(at + i);
    return value;
}

// Throws std::runtime_error naming the file on anything but an uncompressed
// 8-bit bottom-up BMP.
inline BuiltBitmap read_built_bitmap(const std::string& module, std::int32_t id) {
    const char* build_dir = std::getenv("PANEL_BUILD_DIR");
    if (build_dir == nullptr) throw std::runtime_error("PANEL_BUILD_DIR is not set");
    char name[32];
    std::snprintf(name, sizeof name, "0x%04x.bmp", static_cast<unsigned>(id));
    const std::string path = std::string(build_dir) + "/bitmaps/" + module + "/" + name;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot open");
    const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (file.size() < 54 || file[0] != 'B' || file[1] != 'M') throw std::runtime_error(path + ": not a BMP");

    BuiltBitmap bitmap;
    const std::uint32_t pixel_offset = bmp_word(file, 10, 4);
    const std::uint32_t header_size = bmp_word(file, 14, 4);
    bitmap.width = static_cast<int>(bmp_word(file, 18, 4));
    bitmap.height = static_cast<int>(bmp_word(file, 22, 4));
    bitmap.bits_per_pixel = static_cast<int>(bmp_word(file, 28, 2));
    if (bitmap.bits_per_pixel != 8 || bmp_word(file, 30, 4) != 0 || bitmap.width <= 0 || bitmap.height <= 0)
        throw std::runtime_error(path + ": not an uncompressed bottom-up 8-bit BMP");
    for (std::size_t i = 0; i < 256; ++i) {
        const std::size_t at = 14 + header_size + 4 * i;
        bitmap.palette[i] = {file.at(at + 2), file.at(at + 1), file.at(at)};
    }
    const std::size_t row_bytes = (static_cast<std::size_t>(bitmap.width) + 3) & ~std::size_t{3};
    if (file.size() < pixel_offset + row_bytes * bitmap.height) throw std::runtime_error(path + ": truncated");
    bitmap.indices.resize(static_cast<std::size_t>(bitmap.width) * bitmap.height);
    for (int y = 0; y < bitmap.height; ++y) {
        const std::size_t row = pixel_offset + row_bytes * (bitmap.height - 1 - y);
        for (int x = 0; x < bitmap.width; ++x) bitmap.indices[static_cast<std::size_t>(y) * bitmap.width + x] = file[row + x];
    }
    return bitmap;
}

}  // namespace test_support
