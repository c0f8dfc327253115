// Decoding the modules' 8-bit device-independent bitmaps.
#include "bench/core/bitmap.h"

#include <cstring>
#include <stdexcept>

namespace bench {
namespace {

std::uint32_t u16(std::span<const std::uint8_t> d, std::size_t at) { return d[at] | (d[at + 1] << 8); }
std::uint32_t u32(std::span<const std::uint8_t> d, std::size_t at) { return u16(d, at) | (u16(d, at + 2) << 16); }

}  // namespace

Bitmap decode_bmp(std::span<const std::uint8_t> file, const std::string& origin) {
    auto fail = [&](const char* what) { return std::runtime_error(origin + ": " + what); };
    if (file.size() < 54 || file[0] != 'B' || file[1] != 'M') throw fail("not a BMP file");
    const std::uint32_t pixel_offset = u32(file, 10);
    const std::uint32_t header_size = u32(file, 14);
    const auto width = static_cast<std::int32_t>(u32(file, 18));
    const auto signed_height = static_cast<std::int32_t>(u32(file, 22));
    if (header_size < 40) throw fail("unsupported BMP header");
    if (u16(file, 28) != 8) throw fail("not 8 bits a pixel");
    if (u32(file, 30) != 0) throw fail("compressed BMP");
    if (width <= 0 || signed_height == 0 || width > 16384 || signed_height > 16384 || signed_height < -16384)
        throw fail("bad BMP size");
    const bool bottom_up = signed_height > 0;
    const int height = bottom_up ? signed_height : -signed_height;
    std::uint32_t colours = u32(file, 46);
    if (colours == 0 || colours > 256) colours = 256;
    const std::size_t palette_at = 14 + header_size;
    const std::size_t row_bytes = (static_cast<std::size_t>(width) + 3) & ~std::size_t{3};
    if (palette_at + colours * 4 > file.size() || pixel_offset + row_bytes * height > file.size())
        throw fail("truncated BMP");

    Bitmap bitmap;
    bitmap.width = width;
    bitmap.height = height;
    for (std::uint32_t i = 0; i < colours; ++i) {
        const std::size_t at = palette_at + i * 4;
        bitmap.palette[i] = Rgb{file[at + 2], file[at + 1], file[at]};
    }
    bitmap.indices.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const int source_row = bottom_up ? height - 1 - y : y;
        std::memcpy(&bitmap.indices[static_cast<std::size_t>(y) * width], &file[pixel_offset + row_bytes * source_row],
                    static_cast<std::size_t>(width));
    }
    return bitmap;
}

}  // namespace bench
