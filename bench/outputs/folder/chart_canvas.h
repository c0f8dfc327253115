// Drawing for the flights' plots and contact sheet with Cairo: filled boxes,
// smooth lines and polylines, triangles, pictures and labels on an RgbImage;
// and the charts the plots are made of: a box that maps time across and a
// value up, its grid, axes, heading, legend entries and series.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "bench/render/cairo_handles.h"
#include "bench/render/rgb_image.h"
#include "bench/render/text_painter.h"

namespace bench::folder {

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

// The plots' paper, ink and label size.
inline constexpr Rgb chart_paper{250, 250, 247};
inline constexpr Rgb chart_ink{40, 40, 44};
inline constexpr Rgb chart_grid{218, 218, 214};
inline constexpr Rgb chart_axis{120, 120, 120};
inline constexpr double chart_label_px = 13.0;

// A chart's box on the canvas, time across and a value up.
struct Chart {
    double left, right, top, bottom;   // px
    double low, high;                  // value range; values beyond it are drawn at its edge
    double start_s, end_s;             // time range
    double x(double time_s) const;
    double y(double value) const;
};

// A value at a time; NaN where the series has none.
struct TimedValue {
    double time_s;
    double value;
};

// printf of one number: "%+.0f" of 2.0 is "+2".
std::string format_number(const char* pattern, double value);

// Grid lines across the chart every `value_step`, the zero line darker,
// labelled left of the chart in `value_format`.
void draw_value_grid(ChartCanvas& canvas, const Chart& chart, double value_step, const char* value_format);
// The left and bottom axes, and the heading above the chart.
void draw_axes(ChartCanvas& canvas, const Chart& chart, const std::string& heading);
// A legend entry: a short stroke of the series' colour and its name; returns the next entry's x.
double draw_legend_entry(ChartCanvas& canvas, double x, double y, Rgb colour, const std::string& name);
// The series as lines, broken where it has no value or leaves the chart's time range.
void draw_series(ChartCanvas& canvas, const Chart& chart, std::span<const TimedValue> series, Rgb colour, double width_px);

}  // namespace bench::folder
