// PNG output: libpng's simplified writer encodes into memory and the bench's
// atomic writer puts the file in place, so that a picture that fails to write
// leaves what was at the path untouched.
#include <png.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/core/atomic_file.h"
#include "bench/render/renderer.h"

namespace bench {

std::vector<std::byte> encode_png(const RgbImage& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
        throw std::runtime_error("no picture to encode");
    }
    // Premultiplied colours are the picture over black.
    const std::size_t pixel_count = image.pixels.size();
    const auto rgb = std::make_unique_for_overwrite<std::uint8_t[]>(pixel_count * 3);
    std::uint8_t* to = rgb.get();
    for (const std::uint32_t pixel : image.pixels) {
        to[0] = static_cast<std::uint8_t>(pixel >> 16);
        to[1] = static_cast<std::uint8_t>(pixel >> 8);
        to[2] = static_cast<std::uint8_t>(pixel);
        to += 3;
    }
    png_image description{};
    description.version = PNG_IMAGE_VERSION;
    description.width = static_cast<png_uint_32>(image.width);
    description.height = static_cast<png_uint_32>(image.height);
    description.format = PNG_FORMAT_RGB;
    // Encoded once into room for the largest PNG this picture can make (every
    // row stored uncompressed), then copied out at the size it took. The room
    // is left unfilled: the pages libpng never reaches are never touched.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(description);
    const auto room = std::make_unique_for_overwrite<std::byte[]>(size);
    if (png_image_write_to_memory(&description, room.get(), &size, 0, rgb.get(), 0, nullptr) != 0) {
        return std::vector<std::byte>(room.get(), room.get() + size);
    }
    const std::string reason = description.message;
    png_image_free(&description);
    throw std::runtime_error("cannot encode the PNG (" + reason + ")");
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
