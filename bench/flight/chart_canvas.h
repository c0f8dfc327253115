// Drawing for the flight's plot and contact sheet with Cairo: filled boxes,
// smooth lines and polylines, triangles, pictures and labels on an RgbImage.
#pragma once

#include <span>
#include <string_view>

#include "bench/render/cairo_handles.h"
#include "bench/render/rgb_image.h"
#include "bench/render/text_painter.h"

namespace bench::flight {

class ChartCanvas {
public:
    ChartCanvas(int width_px, int height_px, Rgb paper);
    ChartCanvas(const ChartCanvas&) = delete;
    ChartCanvas& operator=(const ChartCanvas&) = delete;

    // The picture as drawn so far; the canvas is spent after taking it.
    RgbImage take_image();

    void fill_box(double left, double top, double right, double bottom, Rgb colour, double coverage = 1.0);
    // A line `width_px` wide with smooth edges.
    void line(PointPx from, PointPx to, Rgb colour, double width_px);
    // Consecutive points joined with round joins.
    void polyline(std::span<const PointPx> points, Rgb colour, double width_px);
    void triangle(PointPx a, PointPx b, PointPx c, Rgb colour);
    // Lays a picture with its top-left corner at (left, top).
    void picture(const RgbImage& image, int left, int top);
    // Text in a monospaced face, figures `height_px` high, its left end at
    // `left` (or centred on it), vertically centred on `middle_y`.
    void text(double left, double middle_y, double height_px, Rgb colour, std::string_view text, bool bold = false);
    void centred_text(double centre_x, double middle_y, double height_px, Rgb colour, std::string_view text,
                      bool bold = false);
    // The width a text takes in that face.
    double text_width(std::string_view text, double height_px, bool bold = false);

private:
    void set_colour(Rgb colour, double coverage = 1.0);

    RgbImage image_;
    SurfaceHandle surface_;
    ContextHandle context_;
    TextPainter painter_;
};

}  // namespace bench::flight
