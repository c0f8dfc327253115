// One gauge's picture at its bitmap size.
#include <stdexcept>

#include "bench/render/renderer.h"

namespace bench {

namespace {
constexpr std::int32_t background_bitmap_id = 0x1000;
}

RgbImage GaugeRenderer::render(const GaugeView& view) {
    if (view.bitmaps == nullptr) {
        throw std::runtime_error(view.module_name + ": the gauge view carries no bitmaps");
    }
    GaugeView sized = view;
    if (sized.background_width <= 0 || sized.background_height <= 0) {
        const Bitmap* background = view.bitmaps->find(background_bitmap_id);
        if (background == nullptr) {
            throw std::runtime_error(view.module_name + ": the module carries no background bitmap 0x1000");
        }
        sized.background_width = background->width;
        sized.background_height = background->height;
    }
    RgbImage picture(sized.background_width, sized.background_height);
    SurfaceHandle surface = picture.surface();
    {
        ContextHandle context = make_context(surface.get());
        painter_.paint_all(context.get(), sized);
    }
    cairo_surface_flush(surface.get());
    return picture;
}

RgbImage render_gauge(const GaugeView& view) {
    GaugeRenderer renderer;
    return renderer.render(view);
}

}  // namespace bench
