// What the panel sends a viewer each frame, as one binary WebSocket message:
// a 4-byte little-endian length, a JSON header of that length (the frame's
// number and time stamp, the canvas size, the variometer's needle for the
// page's sound, the notice, the cursor's shape, and the changed rectangles),
// then one PNG holding the rectangles' pixels stacked one under the other,
// left-aligned, in the header's order; a transparent pixel in it is one the
// page keeps as it is. A PNG is what every browser decodes
// natively, off its main thread; one picture for all the rectangles costs
// one compressor's start, not one for each.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bench/render/panel_layout.h"
#include "bench/render/rgb_image.h"

namespace bench::browser {

// The rectangles of a frame and their pixels as one PNG.
struct EncodedRects {
    std::vector<PixelRect> rects;
    std::string png;   // empty when there are no rectangles
};

// Room the encoder keeps from one frame to the next: fresh room for every
// picture would cost more than the encoding.
struct PngScratch {
    std::vector<std::uint8_t> stacked;    // RGB rows
    std::vector<std::uint8_t> encoded;
};

// `rects` of `image`, stacked, as a PNG (fast compression). With `shown`, the
// picture the viewer already has: a pixel the same there is sent
// transparent, so that the page keeps its own, and the PNG holds little
// more than what changed (a needle, not the dial under it).
EncodedRects encode_rects(const RgbImage& image, std::span<const PixelRect> rects, PngScratch& scratch,
                          const RgbImage* shown = nullptr);

// Where a chosen gauge lies on the viewer's canvas, for the page's tests and
// its pointer: the module, its rectangle, its background's size.
struct GaugePlace {
    std::string module;
    PixelRect rect;
    int background_width = 0, background_height = 0;
};

struct FrameHeader {
    std::int64_t index = 0;
    std::int64_t stamp_ms = 0;              // the wall clock when the frame was made, ms since 1970
    std::int64_t panel_ms = 0;              // the panel's time since the session began
    int width_px = 0, height_px = 0;        // the canvas the rectangles are on
    std::optional<double> climb_mps;        // the variometer's needle on its scale; none while off
    std::optional<double> speed_command_mps;   // in speed-to-fly indication: the command on that scale, positive to pull up
    std::string notice;                     // "PAUSED  (P resumes)", "no data from FlightGear ...", or empty
    bool paused = false;
    std::int32_t cursor = -1;               // the area's cursor (the contract's numbers) at the viewer's last pointer
    const std::vector<GaugePlace>* places = nullptr;   // sent when the canvas changed size
};

// The page's name of a cursor: "up", "down", "hand", or "" for the plain pointer.
std::string_view cursor_name(std::int32_t cursor);

// The whole message.
std::string frame_message(const FrameHeader& header, const EncodedRects& rects);

}  // namespace bench::browser
