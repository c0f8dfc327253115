// The bench's pictures of the gauges: one gauge drawn as a panel host draws it,
// from its element chain and its own bitmaps, and pictures written as PNG.
// Panels of several gauges are drawn by the PanelRenderer (panel_renderer.h).
#pragma once

#include <filesystem>
#include <cstddef>
#include <vector>

#include "bench/core/gauge_view.h"
#include "bench/render/bitmap_surfaces.h"
#include "bench/render/gauge_painter.h"
#include "bench/render/rgb_image.h"
#include "bench/render/text_painter.h"

namespace bench {

class AtomicFile;

// Draws single gauges at their bitmap size; holds the fonts and the bitmaps'
// surfaces between pictures, so a caller that draws many frames keeps one.
class GaugeRenderer {
public:
    GaugeRenderer() : painter_(surfaces_, text_) {}

    // The gauge as the host draws it after the view's frame: the chain from the
    // background up, with the bench's dial face under the airspeed indicator
    // and the plain variometer; transparent where nothing is drawn. Throws
    // std::runtime_error naming the module and the element when the view lacks
    // a bitmap that an element needs.
    RgbImage render(const GaugeView& view);

private:
    BitmapSurfaces surfaces_;
    TextPainter text_;
    GaugePainter painter_;
};

// One picture with a renderer of its own.
RgbImage render_gauge(const GaugeView& view);

// The picture over black as an 8-bit RGB PNG file's bytes.
std::vector<std::byte> encode_png(const RgbImage& image);

// Writes the picture as a PNG file, whole or not at all (see atomic_file.h);
// throws std::runtime_error naming the file and the reason when it cannot.
void write_png(const RgbImage& image, const std::filesystem::path& file);
// The same into a file opened earlier (its path checked when it was opened);
// the picture is written and the file committed.
void write_png(const RgbImage& image, AtomicFile& file);

}  // namespace bench
