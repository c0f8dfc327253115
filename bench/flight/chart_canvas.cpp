// Smooth lines by pixel coverage, and labels through the bench's text painter.
#include "bench/flight/chart_canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "contract/numeric.h"

namespace bench::flight {
namespace {

constexpr std::string_view label_family = "DejaVu Sans Mono";
// DejaVu Sans Mono: an advance of 0.602 em, figures 0.729 em high.
constexpr double advance_per_figure_height = 0.602 / 0.729;

int floor_px(double value) { return contract::truncate_to_int32(std::floor(value)); }
int ceil_px(double value) { return contract::truncate_to_int32(std::ceil(value)); }

double distance_to_segment(PointPx p, PointPx a, PointPx b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length_squared = dx * dx + dy * dy;
    double t = length_squared > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length_squared : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

}  // namespace

ChartCanvas::ChartCanvas(int width_px, int height_px, Rgb paper) : image_(width_px, height_px) {
    for (int y = 0; y < height_px; ++y) {
        for (int x = 0; x < width_px; ++x) image_.put(x, y, paper);
    }
}

void ChartCanvas::fill_box(double left, double top, double right, double bottom, Rgb colour, double coverage) {
    for (int y = std::max(floor_px(top), 0); y < std::min(ceil_px(bottom), image_.height); ++y) {
        for (int x = std::max(floor_px(left), 0); x < std::min(ceil_px(right), image_.width); ++x) {
            image_.blend(x, y, colour, coverage);
        }
    }
}

void ChartCanvas::line(PointPx from, PointPx to, Rgb colour, double width_px) {
    const double half = width_px / 2.0;
    const int left = std::max(floor_px(std::min(from.x, to.x) - half - 1.0), 0);
    const int right = std::min(ceil_px(std::max(from.x, to.x) + half + 1.0), image_.width - 1);
    const int top = std::max(floor_px(std::min(from.y, to.y) - half - 1.0), 0);
    const int bottom = std::min(ceil_px(std::max(from.y, to.y) + half + 1.0), image_.height - 1);
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const double coverage = std::clamp(half + 0.5 - distance_to_segment(pixel_centre(x, y), from, to), 0.0, 1.0);
            if (coverage > 0.0) image_.blend(x, y, colour, coverage);
        }
    }
}

void ChartCanvas::polyline(std::span<const PointPx> points, Rgb colour, double width_px) {
    // Fold each pixel column into its first, lowest, highest and last point.
    std::vector<PointPx> folded;
    std::size_t i = 0;
    while (i < points.size()) {
        const int column = floor_px(points[i].x);
        PointPx first = points[i], last = points[i], low = points[i], high = points[i];
        std::size_t j = i + 1;
        while (j < points.size() && floor_px(points[j].x) == column) {
            last = points[j];
            if (points[j].y < low.y) low = points[j];
            if (points[j].y > high.y) high = points[j];
            ++j;
        }
        folded.push_back(first);
        if (j - i > 2) {
            folded.push_back({first.x, low.y});
            folded.push_back({first.x, high.y});
        }
        if (j - i > 1) folded.push_back(last);
        i = j;
    }
    for (std::size_t k = 1; k < folded.size(); ++k) line(folded[k - 1], folded[k], colour, width_px);
    if (folded.size() == 1) line(folded[0], folded[0], colour, width_px);
}

void ChartCanvas::triangle(PointPx a, PointPx b, PointPx c, Rgb colour) {
    const int left = std::max(floor_px(std::min({a.x, b.x, c.x})), 0);
    const int right = std::min(ceil_px(std::max({a.x, b.x, c.x})), image_.width - 1);
    const int top = std::max(floor_px(std::min({a.y, b.y, c.y})), 0);
    const int bottom = std::min(ceil_px(std::max({a.y, b.y, c.y})), image_.height - 1);
    auto side = [](PointPx p, PointPx q, PointPx r) { return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x); };
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            // Coverage from 4 x 4 samples in the pixel.
            int inside = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    const PointPx p{x + (sx + 0.5) / 4.0, y + (sy + 0.5) / 4.0};
                    const double d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
                    const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
                    const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
                    inside += !(negative && positive);
                }
            }
            if (inside > 0) image_.blend(x, y, colour, inside / 16.0);
        }
    }
}

double ChartCanvas::text_width(std::string_view text, double height_px) {
    return static_cast<double>(text.size()) * advance_per_figure_height * height_px;
}

void ChartCanvas::text(double left, double middle_y, double height_px, Rgb colour, std::string_view text, bool bold) {
    centred_text(left + text_width(text, height_px) / 2.0, middle_y, height_px, colour, text, bold);
}

void ChartCanvas::centred_text(double centre_x, double middle_y, double height_px, Rgb colour, std::string_view text,
                               bool bold) {
    painter_.draw_label(image_, label_family, bold, height_px, {centre_x, middle_y}, colour, text);
}

}  // namespace bench::flight
