// Drawing the notice band.
#include "bench/render/notice_band.h"

#include <algorithm>
#include <cmath>

namespace bench {
namespace {

// Renders the notice strip once and copies it row by row into each picture. lay_over gets the
// strip from band, which draws it anew only when text, width or scale differs from the kept one.
// Copied rows replace the picture's pixels, so nothing shows through.
constexpr Rgb band_colour{16, 16, 18};
constexpr Rgb text_colour{245, 200, 80};
constexpr double band_height_px = 64.0;       // at scale 1
constexpr double figure_height_px = 22.0;     // at scale 1

}  // namespace

const RgbImage& NoticeBand::band(const std::string& text, int width, double scale) {
    if (text == drawn_text_ && band_.width == width && scale == drawn_scale_) return band_;
    const int height = std::max(1, static_cast<int>(std::lround(band_height_px * scale)));
    band_ = RgbImage(width, height);
    std::fill(band_.pixels.begin(), band_.pixels.end(), argb_of(band_colour));
    SurfaceHandle surface = band_.surface();
    ContextHandle context(cairo_create(surface.get()));
    text_.draw_label(context.get(), {"DejaVu Sans", true}, figure_height_px * scale, {width / 2.0, height / 2.0},
                     text_colour, text);
    // Cairo may hold drawing back; the flush completes it before band_.pixels is read directly.
    cairo_surface_flush(surface.get());
    drawn_text_ = text;
    drawn_scale_ = scale;
    return band_;
}

void NoticeBand::lay_over(RgbImage& picture, const std::string& text, double scale) {
    if (text.empty()) return;
    const RgbImage& strip = band(text, picture.width, scale);
    const int top = (picture.height - strip.height) / 2;
    for (int y = 0; y < strip.height; ++y) {
        // A picture lower than the strip gives a negative top: 40 rows under a 64-row strip give
        // -12, so only strip rows 12 to 51 are copied.
        if (top + y < 0 || top + y >= picture.height) continue;
        std::copy_n(strip.pixels.begin() + static_cast<std::ptrdiff_t>(strip.index(0, y)), strip.width,
                    picture.pixels.begin() + static_cast<std::ptrdiff_t>(picture.index(0, top + y)));
    }
}

}  // namespace bench
