// Encoding a viewer's frame.
#include "bench/browser/frame_message.h"

#include <png.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

#include "bench/script/json_line.h"
#include "contract/gauge_records.h"

namespace bench::browser {
namespace {

void append_u32_le(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
}

void append_rect(std::string& json, const PixelRect& rect) {
    json += std::to_string(rect.x) + "," + std::to_string(rect.y) + "," + std::to_string(rect.width) + "," +
            std::to_string(rect.height);
}

}  // namespace

EncodedRects encode_rects(const RgbImage& image, std::span<const PixelRect> rects, PngScratch& scratch) {
    EncodedRects encoded{{rects.begin(), rects.end()}, {}};
    if (rects.empty()) return encoded;
    int width = 0, height = 0;
    for (const PixelRect& rect : rects) {
        if (rect.empty() || rect.x < 0 || rect.y < 0 || rect.x + rect.width > image.width ||
            rect.y + rect.height > image.height) {
            throw std::invalid_argument("a rectangle outside the picture");
        }
        width = std::max(width, rect.width);
        height += rect.height;
    }
    // The rectangles one under the other; what lies right of a narrower one is left as it was (it is never drawn).
    scratch.stacked.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    std::size_t row = 0;
    for (const PixelRect& rect : rects) {
        for (int y = rect.y; y < rect.y + rect.height; ++y, ++row) {
            std::memcpy(&scratch.stacked[row * static_cast<std::size_t>(width)], &image.pixels[image.index(rect.x, y)],
                        static_cast<std::size_t>(rect.width) * sizeof(std::uint32_t));
        }
    }
    static_assert(std::endian::native == std::endian::little, "the pixels' words read as B, G, R, A bytes");
    png_image description{};
    description.version = PNG_IMAGE_VERSION;
    description.width = static_cast<png_uint_32>(width);
    description.height = static_cast<png_uint_32>(height);
    description.format = PNG_FORMAT_BGRA;
    // Speed over size: a dial's anti-aliased edges shrink nearly as well for a fraction of the time.
    description.flags = PNG_IMAGE_FLAG_FAST;
    const std::size_t largest = PNG_IMAGE_PNG_SIZE_MAX(description);
    if (scratch.encoded.size() < largest) scratch.encoded.resize(largest);
    png_alloc_size_t size = scratch.encoded.size();
    if (png_image_write_to_memory(&description, scratch.encoded.data(), &size, 0, scratch.stacked.data(), 0, nullptr) == 0) {
        const std::string reason = description.message;
        png_image_free(&description);
        throw std::runtime_error("cannot encode a PNG (" + reason + ")");
    }
    encoded.png.assign(reinterpret_cast<const char*>(scratch.encoded.data()), size);
    return encoded;
}

std::string_view cursor_name(std::int32_t cursor) {
    switch (cursor) {
        case cursor_up_arrow: return "up";
        case cursor_down_arrow: return "down";
        case cursor_hand: return "hand";
        default: return "";
    }
}

std::string frame_message(const FrameHeader& header, const EncodedRects& rects) {
    std::string json = "{\"frame\":" + std::to_string(header.index) + ",\"stamp_ms\":" + std::to_string(header.stamp_ms) +
                       ",\"panel_ms\":" + std::to_string(header.panel_ms) + ",\"width\":" +
                       std::to_string(header.width_px) + ",\"height\":" + std::to_string(header.height_px) +
                       ",\"climb_mps\":" + (header.climb_mps ? json_number(*header.climb_mps) : "null") +
                       ",\"notice\":" + json_string(header.notice) + ",\"paused\":" + (header.paused ? "true" : "false") +
                       ",\"cursor\":" + json_string(cursor_name(header.cursor)) + ",\"rects\":[";
    for (std::size_t i = 0; i < rects.rects.size(); ++i) {
        json += i == 0 ? "[" : ",[";
        append_rect(json, rects.rects[i]);
        json += "]";
    }
    json += "],\"png_bytes\":" + std::to_string(rects.png.size());
    if (header.places != nullptr) {
        json += ",\"gauges\":[";
        for (std::size_t i = 0; i < header.places->size(); ++i) {
            const GaugePlace& place = (*header.places)[i];
            json += (i == 0 ? "{\"module\":" : ",{\"module\":") + json_string(place.module) + ",\"rect\":[";
            append_rect(json, place.rect);
            json += "],\"background\":[" + std::to_string(place.background_width) + "," +
                    std::to_string(place.background_height) + "]}";
        }
        json += "]";
    }
    json += "}";
    std::string message;
    message.reserve(4 + json.size() + rects.png.size());
    append_u32_le(message, static_cast<std::uint32_t>(json.size()));
    message += json;
    message += rects.png;
    return message;
}

}  // namespace bench::browser
