// PNG output: libpng encodes into memory and the bench's atomic writer puts
// the file in place, so that a picture that fails to write leaves what was at
// the path untouched.
#include <png.h>

#include <bit>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/core/atomic_file.h"
#include "bench/render/renderer.h"

namespace bench {
namespace {

// Where libpng writes: room for the largest PNG the picture can make, so that
// the callback never grows it (nothing may throw through libpng).
struct PngOutput {
    std::byte* data;
    std::size_t capacity;
    std::size_t size;
    bool overflow;
};

void write_to_output(png_structp png, png_bytep bytes, png_size_t length) {
    auto* output = static_cast<PngOutput*>(png_get_io_ptr(png));
    if (output->size + length > output->capacity) {
        output->overflow = true;
        return;
    }
    std::memcpy(output->data + output->size, bytes, length);
    output->size += length;
}

void flush_nothing(png_structp) {}

// libpng's error message, kept for the exception thrown once libpng is left.
struct PngFailure {
    char message[200] = "";
};

[[noreturn]] void keep_error(png_structp png, png_const_charp message) {
    auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
    std::snprintf(failure->message, sizeof failure->message, "%s", message);
    png_longjmp(png, 1);
}

void ignore_warning(png_structp, png_const_charp) {}

// The rows as 8-bit RGB, what libpng's simplified writer makes of them as
// PNG_FORMAT_RGB: the sRGB chunk, every filter tried, zlib's default level.
// libpng takes the pixels' words as they are, dropping the alpha byte and
// putting red first as it goes a row at a time: the premultiplied colours
// alone are the picture over black. libpng reports errors by a long jump
// back here; only plain values live in this function, so the jump skips no
// destructor.
bool write_rows(png_structp png, png_infop info, PngOutput* output, const RgbImage* image) {
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_set_write_fn(png, output, &write_to_output, &flush_nothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image->width), static_cast<png_uint_32>(image->height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
    png_write_info(png, info);
    if constexpr (std::endian::native == std::endian::little) {
        png_set_filler(png, 0, PNG_FILLER_AFTER);   // bytes B, G, R, A
        png_set_bgr(png);
    } else {
        png_set_filler(png, 0, PNG_FILLER_BEFORE);  // bytes A, R, G, B
    }
    for (int y = 0; y < image->height; ++y) {
        png_write_row(png, reinterpret_cast<png_const_bytep>(&image->pixels[image->index(0, y)]));
    }
    png_write_end(png, info);
    return !output->overflow;
}

}  // namespace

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
    PngOutput output{room.get(), capacity, 0, false};
    PngFailure failure;

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, &keep_error, &ignore_warning);
    if (png == nullptr) throw std::runtime_error("cannot encode the PNG (out of memory)");
    png_infop info = png_create_info_struct(png);
    const bool written = info != nullptr && write_rows(png, info, &output, &image);
    png_destroy_write_struct(&png, &info);
    if (!written) {
        const std::string reason = failure.message[0] != '\0' ? failure.message
                                   : output.overflow         ? "larger than its largest size"
                                                             : "out of memory";
        throw std::runtime_error("cannot encode the PNG (" + reason + ")");
    }
    return std::vector<std::byte>(room.get(), room.get() + output.size);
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
