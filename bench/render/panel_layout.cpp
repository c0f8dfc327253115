// The panel's row of gauges at their nominal sizes, and its fit on a target.
#include "bench/render/panel_layout.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "contract/numeric.h"

namespace bench {

namespace {
int round_px(double value) { return contract::truncate_to_int32(std::lround(value)); }
}  // namespace

GaugeSize gauge_size(const GaugeView& view) {
    return {view.background_width, view.background_height, view.size_mm};
}

void PanelLayout::measure(std::span<const GaugeSize> gauges) {
    gauges_.assign(gauges.begin(), gauges.end());
    // The largest gauge with a nominal size sets how many pixels a millimetre takes.
    long largest_area = 0;
    for (const GaugeSize& gauge : gauges_) {
        if (gauge.background_width <= 0 || gauge.background_height <= 0) {
            throw std::invalid_argument("a gauge without a background has no place on the panel");
        }
        const long area = static_cast<long>(gauge.background_width) * gauge.background_height;
        if (gauge.size_mm > 0 && area > largest_area) {
            largest_area = area;
            px_per_mm_ = static_cast<double>(gauge.background_width) / gauge.size_mm;
        }
    }
}

double PanelLayout::nominal_width(const GaugeSize& gauge) const {
    return gauge.size_mm > 0 ? gauge.size_mm * px_per_mm_ : gauge.background_width;
}

PanelLayout::PanelLayout(std::span<const GaugeSize> gauges, PanelSpacing spacing, PanelArrangement arrangement,
                         std::size_t grid_columns) {
    measure(gauges);
    if (arrangement == PanelArrangement::grid) {
        lay_out_grid(spacing, grid_columns);
        return;
    }
    const bool row = arrangement == PanelArrangement::row;
    double across = 0.0, along = spacing.margin_px;   // across the line of gauges, and along it
    for (const GaugeSize& gauge : gauges_) {
        const double width = nominal_width(gauge);
        const double height = width * gauge.background_height / gauge.background_width;
        slots_.push_back(row ? Slot{along, 0.0, width, height} : Slot{0.0, along, width, height});
        along += (row ? width : height) + spacing.gap_px;
        across = std::max(across, row ? height : width);
    }
    for (Slot& slot : slots_) {
        if (row) {
            slot.y = spacing.margin_px + (across - slot.height) / 2.0;
        } else {
            slot.x = spacing.margin_px + (across - slot.width) / 2.0;
        }
    }
    const double length = gauges_.empty() ? 2.0 * spacing.margin_px : along - spacing.gap_px + spacing.margin_px;
    const double breadth = across + 2.0 * spacing.margin_px;
    width_ = row ? length : breadth;
    height_ = row ? breadth : length;
}

PanelLayout::PanelLayout(std::span<const GaugeSize> gauges, const GaugeBoxes& boxes, PanelSpacing spacing) {
    measure(gauges);
    if (boxes.boxes.size() != gauges_.size()) {
        throw std::invalid_argument("a layout of " + std::to_string(boxes.boxes.size()) + " boxes for " +
                                    std::to_string(gauges_.size()) + " gauges");
    }
    double cell = 0.0;
    for (const GaugeSize& gauge : gauges_) cell = std::max(cell, nominal_width(gauge));
    // A grid's cells and spans in pixels: a span of n cells takes the n - 1 gaps within it.
    const auto along = [&](double cells) { return boxes.grid ? spacing.margin_px + cells * (cell + spacing.gap_px) : cells; };
    const auto span = [&](double cells) { return boxes.grid ? cells * cell + (cells - 1.0) * spacing.gap_px : cells; };
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
    for (std::size_t i = 0; i < gauges_.size(); ++i) {
        const GaugeBox& box = boxes.boxes[i];
        if (!(box.width > 0.0) || !(box.height > 0.0)) throw std::invalid_argument("a layout's box without an area");
        const double x = along(box.x), y = along(box.y), width = span(box.width), height = span(box.height);
        // The gauge as large as its box lets it be, centred in it.
        const GaugeSize& gauge = gauges_[i];
        const double fit = std::min(width / gauge.background_width, height / gauge.background_height);
        const double gauge_width = gauge.background_width * fit, gauge_height = gauge.background_height * fit;
        slots_.push_back({x + (width - gauge_width) / 2.0, y + (height - gauge_height) / 2.0, gauge_width, gauge_height});
        left = i == 0 ? x : std::min(left, x);
        top = i == 0 ? y : std::min(top, y);
        right = std::max(right, x + width);
        bottom = std::max(bottom, y + height);
    }
    if (boxes.grid) {
        width_ = boxes.width > 0.0 ? 2.0 * spacing.margin_px + span(boxes.width) : right + spacing.margin_px;
        height_ = boxes.height > 0.0 ? 2.0 * spacing.margin_px + span(boxes.height) : bottom + spacing.margin_px;
    } else {
        width_ = boxes.width > 0.0 ? boxes.width : right + std::max(left, 0.0);
        height_ = boxes.height > 0.0 ? boxes.height : bottom + std::max(top, 0.0);
    }
    width_ = std::max(width_, 1.0);
    height_ = std::max(height_, 1.0);
}

void PanelLayout::lay_out_grid(PanelSpacing spacing, std::size_t columns) {
    if (columns == 0) throw std::invalid_argument("a grid of gauges needs at least one column");
    double top = spacing.margin_px, widest = 0.0;
    std::vector<double> row_widths;
    for (std::size_t first = 0; first < gauges_.size(); first += columns) {
        const std::size_t end = std::min(first + columns, gauges_.size());
        double left = 0.0, tallest = 0.0;
        for (std::size_t i = first; i < end; ++i) {
            const GaugeSize& gauge = gauges_[i];
            const double width = nominal_width(gauge);
            const double height = width * gauge.background_height / gauge.background_width;
            slots_.push_back({left, top, width, height});
            left += width + spacing.gap_px;
            tallest = std::max(tallest, height);
        }
        for (std::size_t i = first; i < end; ++i) slots_[i].y += (tallest - slots_[i].height) / 2.0;
        row_widths.push_back(left - spacing.gap_px);
        widest = std::max(widest, row_widths.back());
        top += tallest + spacing.gap_px;
    }
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].x += spacing.margin_px + (widest - row_widths[i / columns]) / 2.0;
    }
    width_ = widest + 2.0 * spacing.margin_px;
    height_ = gauges_.empty() ? 2.0 * spacing.margin_px : top - spacing.gap_px + spacing.margin_px;
}

PixelRect PanelLayout::size_at(double scale) const {
    if (!(scale > 0.0) || !std::isfinite(scale) || width_ * scale > 1 << 15 || height_ * scale > 1 << 15) {
        throw std::invalid_argument("a panel scale must be a positive number that gives at most 32768 pixels a side");
    }
    return {0, 0, std::max(round_px(width_ * scale), 1), std::max(round_px(height_ * scale), 1)};
}

PanelPlacement::PanelPlacement(const PanelLayout& layout, int target_width, int target_height)
    : gauges_(layout.gauges()), target_width_(target_width), target_height_(target_height) {
    if (target_width <= 0 || target_height <= 0) throw std::invalid_argument("a panel target needs pixels");
    scale_ = std::min(target_width / layout.width(), target_height / layout.height());
    const double left = (target_width - layout.width() * scale_) / 2.0;
    const double top = (target_height - layout.height() * scale_) / 2.0;
    for (const PanelLayout::Slot& slot : layout.slots()) {
        // Whole-pixel edges, so that a gauge drawn at its bitmap size is copied pixel for pixel.
        const int x0 = round_px(left + slot.x * scale_), y0 = round_px(top + slot.y * scale_);
        const int x1 = round_px(left + (slot.x + slot.width) * scale_);
        const int y1 = round_px(top + (slot.y + slot.height) * scale_);
        rects_.push_back({x0, y0, std::max(x1 - x0, 1), std::max(y1 - y0, 1)});
    }
}

double PanelPlacement::gauge_scale_x(std::size_t gauge) const {
    return static_cast<double>(rects_.at(gauge).width) / gauges_.at(gauge).background_width;
}

double PanelPlacement::gauge_scale_y(std::size_t gauge) const {
    return static_cast<double>(rects_.at(gauge).height) / gauges_.at(gauge).background_height;
}

std::optional<GaugePoint> PanelPlacement::gauge_at(double x, double y) const {
    for (std::size_t gauge = 0; gauge < rects_.size(); ++gauge) {
        const PixelRect& rect = rects_[gauge];
        if (!rect.contains(x, y)) continue;
        const GaugeSize& size = gauges_[gauge];
        const int bx = contract::truncate_to_int32(std::floor((x - rect.x) / gauge_scale_x(gauge)));
        const int by = contract::truncate_to_int32(std::floor((y - rect.y) / gauge_scale_y(gauge)));
        return GaugePoint{gauge, std::clamp(bx, 0, size.background_width - 1),
                          std::clamp(by, 0, size.background_height - 1)};
    }
    return std::nullopt;
}

}  // namespace bench
