// Drawing for the flight's plot and contact sheet: filled boxes, smooth lines
// and polylines, triangles and labels on an RgbImage.
#pragma once

#include <span>
#include <string_view>

#include "bench/render/bitmap_drawing.h"
#include "bench/render/rgb_image.h"
#include "bench/render/text_painter.h"

namespace bench::flight {

class ChartCanvas {
public:
    ChartCanvas(int width_px, int height_px, Rgb paper);

    RgbImage& image() { return image_; }

    void fill_box(double left, double top, double right, double bottom, Rgb colour, double coverage = 1.0);
    // A line `width_px` wide with smooth edges.
    void line(PointPx from, PointPx to, Rgb colour, double width_px);
    // Consecutive points joined; many points in one pixel column are drawn as
    // the column's low-to-high stroke, so long series stay cheap.
    void polyline(std::span<const PointPx> points, Rgb colour, double width_px);
    void triangle(PointPx a, PointPx b, PointPx c, Rgb colour);
    // Text in a monospaced face, figures `height_px` high, its left end at
    // `left` (or centred on it), vertically centred on `middle_y`.
    void text(double left, double middle_y, double height_px, Rgb colour, std::string_view text, bool bold = false);
    void centred_text(double centre_x, double middle_y, double height_px, Rgb colour, std::string_view text,
                      bool bold = false);
    // The width a text takes in that face.
    static double text_width(std::string_view text, double height_px);

private:
    RgbImage image_;
    TextPainter painter_;
};

}  // namespace bench::flight
