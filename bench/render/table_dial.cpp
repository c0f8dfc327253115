// Row angles of a needle table and interpolation between them.
#include "bench/render/table_dial.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace bench {

namespace {
constexpr double deg_per_rad = 180.0 / std::numbers::pi;
}

PointPx polar_point(PointPx pivot, double clockwise_deg, double radius_px) {
    const double rad = clockwise_deg / deg_per_rad;
    return {pivot.x + radius_px * std::cos(rad), pivot.y + radius_px * std::sin(rad)};
}

TableDial::TableDial(const NeedleElement& needle) {
    if (needle.nonlinearity == nullptr || needle.nonlinearity_rows <= 0) {
        throw std::invalid_argument("the needle has no nonlinearity table to paint a scale from");
    }
    // Pixel centres: the needle's pivot pixel and each row's dial pixel.
    pivot_ = pixel_centre(needle.header.position.x, needle.header.position.y);
    for (int i = 0; i < needle.nonlinearity_rows; ++i) {
        const NonlinearityPoint& point = needle.nonlinearity[i];
        const PointPx dial = pixel_centre(point.x, point.y);
        const double dx = dial.x - pivot_.x, dy = dial.y - pivot_.y;
        double angle = std::atan2(dy, dx) * deg_per_rad;  // y points down: clockwise
        if (!rows_.empty()) {
            // Successive rows are reached by the shorter turn.
            const double previous = rows_.back().clockwise_deg;
            angle = previous + std::remainder(angle - previous, 360.0);
        }
        rows_.push_back({point.value, angle, std::hypot(dx, dy)});
    }
}

double TableDial::clockwise_deg(double value) const {
    if (value <= rows_.front().value) {
        return rows_.front().clockwise_deg;
    }
    for (std::size_t i = 1; i < rows_.size(); ++i) {
        if (value <= rows_[i].value) {
            const TableRow& low = rows_[i - 1];
            const TableRow& high = rows_[i];
            const double fraction = (value - low.value) / (high.value - low.value);
            return low.clockwise_deg + fraction * (high.clockwise_deg - low.clockwise_deg);
        }
    }
    return rows_.back().clockwise_deg;
}

PointPx TableDial::point(double value, double radius_px) const {
    return polar_point(pivot_, clockwise_deg(value), radius_px);
}

}  // namespace bench
