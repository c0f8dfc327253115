// A needle table's rows as a dial: directions from the host's needle maths.
#include "bench/render/table_dial.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "bench/core/needle_angle.h"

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
    table_ = std::span<const NonlinearityPoint>(needle.nonlinearity, static_cast<std::size_t>(needle.nonlinearity_rows));
    row_angles_ = row_angles_deg(table_, needle.header.position);
    // Pixel centres: the needle's pivot pixel and each row's dial pixel.
    pivot_ = pixel_centre(needle.header.position.x, needle.header.position.y);
    for (std::size_t i = 0; i < table_.size(); ++i) {
        const PointPx dial = pixel_centre(table_[i].x, table_[i].y);
        rows_.push_back({table_[i].value, row_angles_[i], std::hypot(dial.x - pivot_.x, dial.y - pivot_.y)});
    }
}

double TableDial::clockwise_deg(double value) const { return interpolated_angle_deg(table_, row_angles_, value); }

PointPx TableDial::point(double value, double radius_px) const {
    return polar_point(pivot_, clockwise_deg(value), radius_px);
}

}  // namespace bench
