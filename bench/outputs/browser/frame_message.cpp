// Encoding a viewer's frame.
#include "bench/outputs/browser/frame_message.h"

#include <nlohmann/json.hpp>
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

JsonDocument rect_array(const PixelRect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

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
    JsonDocument rect_list = JsonDocument::array();
    for (const PixelRect& rect : rects.rects) rect_list.push_back(rect_array(rect));
    JsonDocument document = {{"frame", header.index},
                             {"stamp_ms", header.stamp_ms},
                             {"panel_ms", header.panel_ms},
                             {"width", header.width_px},
                             {"height", header.height_px},
                             {"climb_mps", nullptr},
                             {"speed_command_mps", nullptr},
                             {"notice", header.notice},
                             {"paused", header.paused},
                             {"cursor", cursor_name(header.cursor)},
                             {"rects", std::move(rect_list)},
                             {"png_bytes", rects.png.size()}};
    if (header.climb_mps) document["climb_mps"] = *header.climb_mps;
    if (header.speed_command_mps) document["speed_command_mps"] = *header.speed_command_mps;
    if (header.places != nullptr) {
        JsonDocument gauges = JsonDocument::array();
        for (const GaugePlace& place : *header.places) {
            gauges.push_back({{"module", place.module},
                              {"rect", rect_array(place.rect)},
                              {"background", {place.background_width, place.background_height}}});
        }
        document["gauges"] = std::move(gauges);
    }
    const std::string json = json_text(document, JsonLayout::compact);
    std::string message;
    message.reserve(4 + json.size() + rects.png.size());
    append_u32_le(message, static_cast<std::uint32_t>(json.size()));
    message += json;
    message += rects.png;
    return message;
}

}  // namespace bench::browser
