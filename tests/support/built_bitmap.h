// Reads a gauge bitmap as the build left it for inspection,
// <build>/bitmaps/<module>/0xID.bmp, so that tests can check the artwork the
// module carries. The build directory comes from PANEL_BUILD_DIR, which
// add_panel_test sets. Decoding is the bench's own.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/core/bitmap.h"

namespace test_support {

using BuiltRgb = bench::Rgb;

struct BuiltBitmap : bench::Bitmap {
    int bits_per_pixel = 0;  // as the file's header states it

    std::uint8_t index_at(int x, int y) const { return indices[static_cast<std::size_t>(y) * width + x]; }
};

// Throws std::runtime_error naming the file on anything but an uncompressed
// 8-bit BMP.
inline BuiltBitmap read_built_bitmap(const std::string& module, std::int32_t id) {
    const char* build_dir = std::getenv("PANEL_BUILD_DIR");
    if (build_dir == nullptr) throw std::runtime_error("PANEL_BUILD_DIR is not set");
    char name[32];
    std::snprintf(name, sizeof name, "0x%04x.bmp", static_cast<unsigned>(id));
    const std::string path = std::string(build_dir) + "/bitmaps/" + module + "/" + name;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot open");
    const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

    BuiltBitmap bitmap;
    static_cast<bench::Bitmap&>(bitmap) = bench::decode_bmp(file, path);
    bitmap.bits_per_pixel = file.at(28) | file.at(29) << 8;
    return bitmap;
}

}  // namespace test_support
