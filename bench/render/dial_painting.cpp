// Discs, ticks, bezels and screws as Cairo paths.
#include "bench/render/dial_painting.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bench {

namespace {

constexpr double deg_per_rad = 180.0 / std::numbers::pi;
constexpr double light_from_deg = 225.0;  // the upper left, clockwise from three o'clock
constexpr Rgb dial_black{16, 16, 18};

void set_colour(cairo_t* context, Rgb colour, double brightness = 1.0) {
    const auto channel = [brightness](std::uint8_t c) { return std::clamp(c * brightness / 255.0, 0.0, 1.0); };
    cairo_set_source_rgb(context, channel(colour.r), channel(colour.g), channel(colour.b));
}

void disc_path(cairo_t* context, PointPx centre, double radius_px) {
    cairo_new_path(context);
    cairo_arc(context, centre.x, centre.y, std::max(radius_px, 0.0), 0.0, 2.0 * std::numbers::pi);
}

}  // namespace

void fill_disc(cairo_t* context, PointPx centre, double radius_px, Rgb colour) {
    disc_path(context, centre, radius_px);
    set_colour(context, colour);
    cairo_fill(context);
}

// The brightness runs across the disc along the light's direction, so that
// round its edge it goes with the cosine of the angle to the light.
void fill_disc(cairo_t* context, PointPx centre, double radius_px, const LitMetal& metal) {
    const double towards_x = std::cos(light_from_deg / deg_per_rad) * radius_px;
    const double towards_y = std::sin(light_from_deg / deg_per_rad) * radius_px;
    PatternHandle light(cairo_pattern_create_linear(centre.x - towards_x, centre.y - towards_y, centre.x + towards_x,
                                                    centre.y + towards_y));
    const auto stop = [&](double offset, double brightness) {
        const auto channel = [brightness](std::uint8_t c) { return std::clamp(c * brightness / 255.0, 0.0, 1.0); };
        cairo_pattern_add_color_stop_rgb(light.get(), offset, channel(metal.colour.r), channel(metal.colour.g),
                                         channel(metal.colour.b));
    };
    stop(0.0, metal.base - metal.swing);
    stop(1.0, metal.base + metal.swing);
    disc_path(context, centre, radius_px);
    cairo_set_source(context, light.get());
    cairo_fill(context);
}

void draw_tick(cairo_t* context, PointPx from, PointPx to, double width_px, Rgb colour) {
    cairo_new_path(context);
    cairo_move_to(context, from.x, from.y);
    cairo_line_to(context, to.x, to.y);
    cairo_set_line_width(context, width_px);
    cairo_set_line_cap(context, CAIRO_LINE_CAP_BUTT);
    set_colour(context, colour);
    cairo_stroke(context);
}

void paint_instrument_case(cairo_t* context, PointPx centre, double outer_radius_px, double dial_radius_px) {
    // The outer bevel is brightest toward the light, the inner bevel, sloping
    // the other way, away from it.
    constexpr Rgb case_metal{92, 94, 98};
    const double bevel_px = (outer_radius_px - dial_radius_px) / 3.0;
    fill_disc(context, centre, outer_radius_px, LitMetal{case_metal, 0.55, 0.35});
    fill_disc(context, centre, outer_radius_px - bevel_px, LitMetal{case_metal, 0.42, 0.08});
    fill_disc(context, centre, dial_radius_px + bevel_px * 0.8, LitMetal{case_metal, 0.45, -0.3});
    fill_disc(context, centre, dial_radius_px + 1.0, Rgb{6, 6, 7});
    fill_disc(context, centre, dial_radius_px, dial_black);
}

void paint_needle_hub(cairo_t* context, PointPx centre, double radius_px) {
    fill_disc(context, centre, radius_px, LitMetal{{120, 122, 126}, 0.6, 0.4});
    fill_disc(context, centre, radius_px - 1.6, Rgb{22, 22, 24});
    fill_disc(context, centre, radius_px * 0.25, Rgb{70, 70, 74});
}

void paint_panel_screw(cairo_t* context, PointPx centre, double radius_px, double slot_deg) {
    fill_disc(context, centre, radius_px, Rgb{28, 28, 30});
    fill_disc(context, centre, radius_px - 1.0, LitMetal{{150, 152, 156}, 0.75, 0.25});
    const double slot_rad = slot_deg / deg_per_rad;
    const double reach = radius_px - 1.5;
    draw_tick(context, {centre.x - reach * std::cos(slot_rad), centre.y - reach * std::sin(slot_rad)},
              {centre.x + reach * std::cos(slot_rad), centre.y + reach * std::sin(slot_rad)}, radius_px * 0.3,
              Rgb{40, 40, 42});
}

void paint_mounting_screws(cairo_t* context, double width_px, double height_px, double inset_px, double radius_px) {
    const double right = width_px - inset_px, bottom = height_px - inset_px;
    paint_panel_screw(context, {inset_px, inset_px}, radius_px, 35.0);
    paint_panel_screw(context, {right, inset_px}, radius_px, 110.0);
    paint_panel_screw(context, {inset_px, bottom}, radius_px, 70.0);
    paint_panel_screw(context, {right, bottom}, radius_px, 160.0);
}

}  // namespace bench
