// libpng into the caller's room; see png_encoder.h.
#include "bench/render/png_encoder.h"

#include <png.h>

#include <bit>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

namespace bench {
namespace {

// Where libpng writes: the caller's room, never grown (nothing may throw through libpng).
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

// libpng reports errors by a long jump back here; only plain values live in
// this function, so the jump skips no destructor. 32-bit words go in as they
// are, libpng dropping the alpha byte and putting red first a row at a time.
bool write_rows(png_structp png, png_infop info, PngOutput* output, const PngRows* rows, const PngStyle* style) {
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_set_write_fn(png, output, &write_to_output, &flush_nothing);
    if (style->compression_level) png_set_compression_level(png, *style->compression_level);
    if (style->filters) png_set_filter(png, PNG_FILTER_TYPE_BASE, *style->filters);
    png_set_IHDR(png, info, static_cast<png_uint_32>(rows->width), static_cast<png_uint_32>(rows->height), 8,
                 rows->rgba_bytes ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    if (style->srgb_chunk) png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
    png_write_info(png, info);
    if (rows->argb_words) {
        if constexpr (std::endian::native == std::endian::little) {
            png_set_filler(png, 0, PNG_FILLER_AFTER);   // bytes B, G, R, A
            png_set_bgr(png);
        } else {
            png_set_filler(png, 0, PNG_FILLER_BEFORE);  // bytes A, R, G, B
        }
    }
    for (int y = 0; y < rows->height; ++y) png_write_row(png, rows->top_row + static_cast<std::size_t>(y) * rows->stride_bytes);
    png_write_end(png, info);
    return !output->overflow;
}

}  // namespace

std::size_t encode_png_into(const PngRows& rows, const PngStyle& style, std::span<std::byte> room) {
    if (rows.top_row == nullptr || rows.width <= 0 || rows.height <= 0) {
        throw std::runtime_error("cannot encode the PNG (no pixels)");
    }
    PngOutput output{room.data(), room.size(), 0, false};
    PngFailure failure;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, &keep_error, &ignore_warning);
    if (png == nullptr) throw std::runtime_error("cannot encode the PNG (out of memory)");
    png_infop info = png_create_info_struct(png);
    const bool written = info != nullptr && write_rows(png, info, &output, &rows, &style);
    png_destroy_write_struct(&png, &info);
    if (!written) {
        const std::string reason = failure.message[0] != '\0' ? failure.message
                                   : output.overflow         ? "larger than the room for it"
                                                             : "out of memory";
        throw std::runtime_error("cannot encode the PNG (" + reason + ")");
    }
    return output.size;
}

}  // namespace bench
