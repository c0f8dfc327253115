// A gauge drawn by the renderer into a PNG file; see picture_writer.h.
#include "bench/commands/picture_writer.h"

#include "bench/render/renderer.h"

namespace bench {

PictureWriter picture_writer() {
    return [](const GaugeView& view, const std::filesystem::path& file) { write_png(render_gauge(view), file); };
}

}  // namespace bench
