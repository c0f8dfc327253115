// Chart drawing as Cairo paths, labels through the bench's text painter.
#include "bench/outputs/folder/chart_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace bench::folder {
namespace {
// Draws shapes, pictures and labels through one Cairo context onto an RgbImage, and builds time
// charts from them. Each shape sets its own colour just before it fills or strokes, so no call
// depends on the colour left by the one before. The chart functions hold no state: given the same
// Chart, grid, axes and series line up because they share its box and its pixel mapping. Nothing
// may be drawn after take_image(), which gives up the context.
constexpr std::string_view label_family = "DejaVu Sans Mono";
}  // namespace

ChartCanvas::ChartCanvas(int width_px, int height_px, Rgb paper)
    : image_(width_px, height_px), surface_(image_.surface()), context_(make_context(surface_.get())) {
    set_colour(paper);
    cairo_paint(context_.get());
}

// Flushing first makes Cairo finish any pending drawing into the pixels; the context and surface
// then go before the image they draw on is moved out.
RgbImage ChartCanvas::take_image() {
    cairo_surface_flush(surface_.get());
    context_.reset();
    surface_.reset();
    return std::move(image_);
}

void ChartCanvas::set_colour(Rgb colour, double coverage) {
    cairo_set_source_rgba(context_.get(), colour.r / 255.0, colour.g / 255.0, colour.b / 255.0, coverage);
}

void ChartCanvas::fill_box(double left, double top, double right, double bottom, Rgb colour, double coverage) {
    cairo_rectangle(context_.get(), left, top, right - left, bottom - top);
    set_colour(colour, coverage);
    cairo_fill(context_.get());
}

void ChartCanvas::line(PointPx from, PointPx to, Rgb colour, double width_px) {
    const PointPx points[] = {from, to};
    polyline(points, colour, width_px);
}

void ChartCanvas::polyline(std::span<const PointPx> points, Rgb colour, double width_px) {
    if (points.empty()) return;
    cairo_t* context = context_.get();
    cairo_new_path(context);
    cairo_move_to(context, points.front().x, points.front().y);
    for (const PointPx& point : points.subspan(1)) cairo_line_to(context, point.x, point.y);
    // A lone move_to has no segment to stroke; closing the path makes a segment of zero length,
    // which the round cap turns into a dot width_px across.
    if (points.size() == 1) cairo_close_path(context);  // a dot
    cairo_set_line_width(context, width_px);
    cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
    set_colour(colour);
    cairo_stroke(context);
}

void ChartCanvas::triangle(PointPx a, PointPx b, PointPx c, Rgb colour) {
    cairo_t* context = context_.get();
    cairo_new_path(context);
    cairo_move_to(context, a.x, a.y);
    cairo_line_to(context, b.x, b.y);
    cairo_line_to(context, c.x, c.y);
    cairo_close_path(context);
    set_colour(colour);
    cairo_fill(context);
}

void ChartCanvas::picture(const RgbImage& image, int left, int top) {
    SurfaceHandle surface = image.source_surface();
    cairo_set_source_surface(context_.get(), surface.get(), left, top);
    cairo_paint(context_.get());
}

double ChartCanvas::text_width(std::string_view text, double height_px, bool bold) {
    return painter_.text_width({label_family, bold}, height_px, text);
}

void ChartCanvas::text(double left, double middle_y, double height_px, Rgb colour, std::string_view text, bool bold) {
    // The painter places labels by their centre, so the left end is shifted by half the measured
    // width: left 100 and a text 40 wide give a centre of 120.
    centred_text(left + text_width(text, height_px, bold) / 2.0, middle_y, height_px, colour, text, bold);
}

void ChartCanvas::centred_text(double centre_x, double middle_y, double height_px, Rgb colour, std::string_view text,
                               bool bold) {
    painter_.draw_label(context_.get(), {label_family, bold}, height_px, {centre_x, middle_y}, colour, text);
}

// With left 60, right 660 and a range of 0 to 600 s, 150 s falls at 210. Times are not clamped
// here, so a caller drops those outside the range itself; end_s must differ from start_s.
double Chart::x(double time_s) const { return left + (right - left) * (time_s - start_s) / (end_s - start_s); }

double Chart::y(double value) const {
    // Pixels grow downwards, so the value is taken off the bottom: with bottom 500, top 100 and a
    // range of 0 to 1000, 250 gives 400, and 1200 is held at 100. NaN passes through the clamp, so
    // it has to be filtered out before.
    const double clamped = std::clamp(value, low, high);
    return bottom - (bottom - top) * (clamped - low) / (high - low);
}

std::string format_number(const char* pattern, double value) {
    char text[48];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

void draw_value_grid(ChartCanvas& canvas, const Chart& chart, double value_step, const char* value_format) {
    // Starts at the first multiple of the step inside the range: low -2.5 with step 1 starts at
    // -2. The small slack keeps the top line when repeated adding lands just above high. The step
    // must be positive for the loop to end.
    for (double v = std::ceil(chart.low / value_step) * value_step; v <= chart.high + 1e-9; v += value_step) {
        canvas.line({chart.left, chart.y(v)}, {chart.right, chart.y(v)}, v == 0.0 ? chart_axis : chart_grid, 1.0);
        const std::string label = format_number(value_format, v);
        canvas.text(chart.left - 8.0 - canvas.text_width(label, chart_label_px), chart.y(v), chart_label_px, chart_ink, label);
    }
}

void draw_axes(ChartCanvas& canvas, const Chart& chart, const std::string& heading) {
    canvas.line({chart.left, chart.top}, {chart.left, chart.bottom}, chart_axis, 1.0);
    canvas.line({chart.left, chart.bottom}, {chart.right, chart.bottom}, chart_axis, 1.0);
    canvas.text(chart.left, chart.top - 14.0, 15.0, chart_ink, heading, true);
}

double draw_legend_entry(ChartCanvas& canvas, double x, double y, Rgb colour, const std::string& name) {
    canvas.line({x, y}, {x + 22.0, y}, colour, 3.0);
    canvas.text(x + 28.0, y, chart_label_px, chart_ink, name);
    return x + 28.0 + canvas.text_width(name, chart_label_px) + 26.0;
}

void draw_series(ChartCanvas& canvas, const Chart& chart, std::span<const TimedValue> series, Rgb colour, double width_px) {
    std::vector<PointPx> run;
    auto flush = [&] {
        if (!run.empty()) canvas.polyline(run, colour, width_px);
        run.clear();
    };
    for (const TimedValue& point : series) {
        // NaN compares false with both limits, hence its own test. A value outside low to high
        // does not break the line, as Chart::y holds it at the edge.
        if (point.time_s < chart.start_s || point.time_s > chart.end_s || std::isnan(point.value)) {
            flush();
            continue;
        }
        run.push_back({chart.x(point.time_s), chart.y(point.value)});
    }
    flush();
}

}  // namespace bench::folder
