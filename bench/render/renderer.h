// The bench's pictures of the gauges: each gauge drawn as a panel host draws
// it, from its element chain and its own bitmaps, written as PNG, and several
// gauges laid side by side on an instrument panel.
#pragma once

#include <filesystem>
#include <cstddef>
#include <span>
#include <vector>

#include "bench/core/gauge_view.h"
#include "bench/render/rgb_image.h"
#include "bench/render/text_painter.h"

namespace bench {

// Draws gauges; holds the fonts between pictures, so a caller that draws many
// frames keeps one.
class GaugeRenderer {
public:
    // The gauge as the host draws it after the view's frame: the chain from the
    // background up, with the bench's dial face under the airspeed indicator
    // and the plain variometer. Throws std::runtime_error naming the module and
    // the element when the view lacks a bitmap that an element needs.
    RgbImage render(const GaugeView& view);

private:
    TextPainter text_;
};

// One picture with a renderer of its own.
RgbImage render_gauge(const GaugeView& view);

// The picture over black as an 8-bit RGB PNG file's bytes.
std::vector<std::byte> encode_png(const RgbImage& image);

// Writes the picture as a PNG file, whole or not at all (see atomic_file.h);
// throws std::runtime_error naming the file and the reason when it cannot.
void write_png(const RgbImage& image, const std::filesystem::path& file);

struct PanelLayout {
    int margin_px = 28;   // panel around the row of gauges
    int gap_px = 22;      // between neighbouring gauges
};

// The gauges side by side from left to right, each centred in the height of
// the row, on a panel of matt dark paint that shows wherever a gauge is
// transparent.
RgbImage compose_panel(std::span<const RgbImage> gauges, const PanelLayout& layout = {});

}  // namespace bench
