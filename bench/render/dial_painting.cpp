// Antialiased discs, rings, ticks, bezels and screws.
#include "bench/render/dial_painting.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "contract/numeric.h"

namespace bench {

namespace {

constexpr double deg_per_rad = 180.0 / std::numbers::pi;
constexpr Rgb dial_black{16, 16, 18};

// Coverage of a pixel by a half-plane whose edge lies `distance` px inside it.
double edge_coverage(double distance) { return std::clamp(distance + 0.5, 0.0, 1.0); }

int floor_px(double coordinate) { return contract::truncate_to_int32(std::floor(coordinate)); }

Rgb scaled(Rgb colour, double brightness) {
    const auto channel = [brightness](std::uint8_t c) {
        return static_cast<std::uint8_t>(std::clamp(std::lround(c * brightness), 0L, 255L));
    };
    return {channel(colour.r), channel(colour.g), channel(colour.b)};
}

}  // namespace

void fill_ring(RgbImage& target, PointPx centre, double inner_radius_px, double outer_radius_px,
               const std::function<Rgb(double clockwise_deg)>& colour) {
    const int first_x = std::max(0, floor_px(centre.x - outer_radius_px) - 1);
    const int last_x = std::min(target.width - 1, floor_px(centre.x + outer_radius_px) + 1);
    const int first_y = std::max(0, floor_px(centre.y - outer_radius_px) - 1);
    const int last_y = std::min(target.height - 1, floor_px(centre.y + outer_radius_px) + 1);
    for (int y = first_y; y <= last_y; ++y) {
        for (int x = first_x; x <= last_x; ++x) {
            const PointPx p = pixel_centre(x, y);
            const double distance = std::hypot(p.x - centre.x, p.y - centre.y);
            double coverage = edge_coverage(outer_radius_px - distance);
            if (inner_radius_px > 0.0) {
                coverage = std::min(coverage, edge_coverage(distance - inner_radius_px));
            }
            if (coverage > 0.0) {
                target.blend(x, y, colour(std::atan2(p.y - centre.y, p.x - centre.x) * deg_per_rad), coverage);
            }
        }
    }
}

void fill_ring(RgbImage& target, PointPx centre, double inner_radius_px, double outer_radius_px, Rgb colour) {
    fill_ring(target, centre, inner_radius_px, outer_radius_px, [colour](double) { return colour; });
}

void draw_tick(RgbImage& target, PointPx from, PointPx to, double width_px, Rgb colour) {
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    if (!(length > 0.0)) {
        return;
    }
    const double ux = (to.x - from.x) / length, uy = (to.y - from.y) / length;
    const double reach = width_px / 2.0 + 1.0;
    const int first_x = std::max(0, floor_px(std::min(from.x, to.x) - reach));
    const int last_x = std::min(target.width - 1, floor_px(std::max(from.x, to.x) + reach));
    const int first_y = std::max(0, floor_px(std::min(from.y, to.y) - reach));
    const int last_y = std::min(target.height - 1, floor_px(std::max(from.y, to.y) + reach));
    for (int y = first_y; y <= last_y; ++y) {
        for (int x = first_x; x <= last_x; ++x) {
            const PointPx p = pixel_centre(x, y);
            const double along = (p.x - from.x) * ux + (p.y - from.y) * uy;
            const double across = std::abs(-(p.x - from.x) * uy + (p.y - from.y) * ux);
            const double coverage = std::min(edge_coverage(std::min(along, length - along)),
                                             edge_coverage(width_px / 2.0 - across));
            target.blend(x, y, colour, coverage);
        }
    }
}

void paint_instrument_case(RgbImage& target, PointPx centre, double outer_radius_px, double dial_radius_px) {
    // Light falls from the upper left: the outer bevel is brightest there, the
    // inner bevel, sloping the other way, at the lower right.
    const auto lit = [](double clockwise_deg, double base, double swing) {
        const double towards_light = std::cos((clockwise_deg - 225.0) / deg_per_rad);
        return scaled({92, 94, 98}, base + swing * towards_light);
    };
    const double bevel_px = (outer_radius_px - dial_radius_px) / 3.0;
    fill_ring(target, centre, 0.0, outer_radius_px, [&](double deg) { return lit(deg, 0.55, 0.35); });
    fill_ring(target, centre, 0.0, outer_radius_px - bevel_px, [&](double deg) { return lit(deg, 0.42, 0.08); });
    fill_ring(target, centre, 0.0, dial_radius_px + bevel_px * 0.8, [&](double deg) { return lit(deg, 0.45, -0.3); });
    fill_ring(target, centre, 0.0, dial_radius_px + 1.0, Rgb{6, 6, 7});
    fill_ring(target, centre, 0.0, dial_radius_px, dial_black);
}

void paint_needle_hub(RgbImage& target, PointPx centre, double radius_px) {
    fill_ring(target, centre, 0.0, radius_px, [](double deg) {
        return scaled({120, 122, 126}, 0.6 + 0.4 * std::cos((deg - 225.0) / deg_per_rad));
    });
    fill_ring(target, centre, 0.0, radius_px - 1.6, Rgb{22, 22, 24});
    fill_ring(target, centre, 0.0, radius_px * 0.25, Rgb{70, 70, 74});
}

void paint_panel_screw(RgbImage& target, PointPx centre, double radius_px, double slot_deg) {
    fill_ring(target, centre, 0.0, radius_px, Rgb{28, 28, 30});
    fill_ring(target, centre, 0.0, radius_px - 1.0, [](double deg) {
        return scaled({150, 152, 156}, 0.75 + 0.25 * std::cos((deg - 225.0) / deg_per_rad));
    });
    const double slot_rad = slot_deg / deg_per_rad;
    const double reach = radius_px - 1.5;
    draw_tick(target, {centre.x - reach * std::cos(slot_rad), centre.y - reach * std::sin(slot_rad)},
              {centre.x + reach * std::cos(slot_rad), centre.y + reach * std::sin(slot_rad)}, radius_px * 0.3,
              Rgb{40, 40, 42});
}

void paint_mounting_screws(RgbImage& target, double inset_px, double radius_px) {
    const double right = target.width - inset_px, bottom = target.height - inset_px;
    paint_panel_screw(target, {inset_px, inset_px}, radius_px, 35.0);
    paint_panel_screw(target, {right, inset_px}, radius_px, 110.0);
    paint_panel_screw(target, {inset_px, bottom}, radius_px, 70.0);
    paint_panel_screw(target, {right, bottom}, radius_px, 160.0);
}

}  // namespace bench
