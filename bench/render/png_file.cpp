// PNG output: libpng encodes into memory and the bench's atomic writer puts
// the file in place, so that a picture that fails to write leaves what was at
// the path untouched.
#include <png.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/core/atomic_file.h"
#include "bench/render/png_encoder.h"
#include "bench/render/renderer.h"

namespace bench {

std::vector<std::byte> encode_png(const RgbImage& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
        throw std::runtime_error("no picture to encode");
    }
    // Encoded once into room for the largest PNG this picture can make (every
    // row stored uncompressed), then copied out at the size it took. The room
    // is left unfilled: the pages libpng never reaches are never touched.
    png_image description{};
    description.width = static_cast<png_uint_32>(image.width);
    description.height = static_cast<png_uint_32>(image.height);
    description.format = PNG_FORMAT_RGB;
    const std::size_t capacity = PNG_IMAGE_PNG_SIZE_MAX(description);
    const auto room = std::make_unique_for_overwrite<std::byte[]>(capacity);
    // What libpng's simplified writer makes of the picture as PNG_FORMAT_RGB:
    // the sRGB chunk, every filter tried, zlib's default level; the
    // premultiplied colours alone are the picture over black.
    const PngRows rows{reinterpret_cast<const unsigned char*>(image.pixels.data()),
                       static_cast<std::size_t>(image.stride_bytes()), image.width, image.height, true};
    const std::size_t size = encode_png_into(rows, {std::nullopt, std::nullopt, true}, {room.get(), capacity});
    return std::vector<std::byte>(room.get(), room.get() + size);
}

namespace {

std::vector<std::byte> encode_png_for(const RgbImage& image, const std::filesystem::path& file) {
    try {
        return encode_png(image);
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(file.string() + ": " + error.what());
    }
}

}  // namespace

void write_png(const RgbImage& image, const std::filesystem::path& file) {
    write_file_atomically(file, encode_png_for(image, file));
}

void write_png(const RgbImage& image, AtomicFile& file) {
    file.write(encode_png_for(image, file.target()));
    file.commit();
}

}  // namespace bench
