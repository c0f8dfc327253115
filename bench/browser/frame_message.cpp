// Encoding a viewer's frame.
#include "bench/browser/frame_message.h"

#include <png.h>

#include <algorithm>
#include <stdexcept>

#include "bench/render/png_encoder.h"
#include "bench/script/json_line.h"
#include "contract/gauge_records.h"

namespace bench::browser {
namespace {

// A frame's changes are mostly a needle's pixels among transparent ones:
// zlib's default level with libpng choosing each row's filter takes a
// fifth less than its fastest level, for about a millisecond a frame at a
// tablet's twice the pixels. A new canvas, whole and opaque, is many times
// larger: zlib's fastest level, every row filtered by the difference from
// the pixel on its left, shrinks a dial's edges nearly as well.
const PngStyle changes_png_style{6, PNG_ALL_FILTERS, false};
const PngStyle canvas_png_style{1, PNG_FILTER_SUB, false};

void append_u32_le(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
}

void append_rect(std::string& json, const PixelRect& rect) {
    json += std::to_string(rect.x) + "," + std::to_string(rect.y) + "," + std::to_string(rect.width) + "," +
            std::to_string(rect.height);
}

}  // namespace

EncodedRects encode_rects(const RgbImage& image, std::span<const PixelRect> rects, PngScratch& scratch,
                          const RgbImage* shown) {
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
    if (shown != nullptr && (shown->width != image.width || shown->height != image.height)) {
        throw std::invalid_argument("the shown picture is not the size of the picture");
    }
    // The rectangles one under the other as RGB, or RGBA over what is shown (the panel is opaque: its
    // premultiplied colours are its colours); what lies right of a narrower one is never drawn.
    const std::size_t channels = shown != nullptr ? 4 : 3;
    const std::size_t row_bytes = static_cast<std::size_t>(width) * channels;
    scratch.stacked.assign(row_bytes * static_cast<std::size_t>(height), 0);
    std::uint8_t* out = scratch.stacked.data();
    for (const PixelRect& rect : rects) {
        for (int y = rect.y; y < rect.y + rect.height; ++y, out += row_bytes) {
            const std::uint32_t* pixel = &image.pixels[image.index(rect.x, y)];
            const std::uint32_t* kept = shown != nullptr ? &shown->pixels[shown->index(rect.x, y)] : nullptr;
            for (std::size_t x = 0; x < static_cast<std::size_t>(rect.width); ++x) {
                std::uint8_t* at = out + channels * x;
                if (kept != nullptr) {
                    if ((kept[x] & 0xFFFFFF) == (pixel[x] & 0xFFFFFF)) continue;   // transparent black
                    at[3] = 0xFF;
                }
                at[0] = static_cast<std::uint8_t>(pixel[x] >> 16);
                at[1] = static_cast<std::uint8_t>(pixel[x] >> 8);
                at[2] = static_cast<std::uint8_t>(pixel[x]);
            }
        }
    }
    // Enough for the worst case: stored blocks, a filter byte a row and the chunks around them.
    const std::size_t largest = scratch.stacked.size() + static_cast<std::size_t>(height) +
                                scratch.stacked.size() / 1000 + 64 * 1024;
    if (scratch.encoded.size() < largest) scratch.encoded.resize(largest);
    const PngRows rows{scratch.stacked.data(), row_bytes, width, height, false, shown != nullptr};
    const std::size_t size = encode_png_into(rows, shown != nullptr ? changes_png_style : canvas_png_style,
                                             std::as_writable_bytes(std::span(scratch.encoded)));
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
