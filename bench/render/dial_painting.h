// Smooth shapes for the dial faces the bench paints: discs and rings, tick
// marks, an instrument's bezel and panel screws, drawn with Cairo in the
// gauge's background pixels (whatever scale the context maps them to).
#pragma once

#include <cairo.h>

#include "bench/render/rgb_image.h"

namespace bench {

// Metal lit from the upper left: `base` brightness of `colour`, brighter by up
// to `swing` on the side toward the light (darker there when `swing` is negative).
struct LitMetal {
    Rgb colour;
    double base = 1.0;
    double swing = 0.0;
};

// Fills a disc in one colour, or in lit metal.
void fill_disc(cairo_t* context, PointPx centre, double radius_px, Rgb colour);
void fill_disc(cairo_t* context, PointPx centre, double radius_px, const LitMetal& metal);

// A straight mark with square ends from `from` to `to`, `width_px` wide.
void draw_tick(cairo_t* context, PointPx from, PointPx to, double width_px, Rgb colour);

// The round case of an instrument seen from the front: a bevelled metal bezel
// from `outer_radius_px` in to `dial_radius_px`, and the matt black dial inside it.
void paint_instrument_case(cairo_t* context, PointPx centre, double outer_radius_px, double dial_radius_px);

// The round cap over a needle's pivot, black with a turned metal edge.
void paint_needle_hub(cairo_t* context, PointPx centre, double radius_px);

// A slotted screw head holding the instrument in the panel.
void paint_panel_screw(cairo_t* context, PointPx centre, double radius_px, double slot_deg);

// The four screws in the corners of an instrument's square mounting of the given size.
void paint_mounting_screws(cairo_t* context, double width_px, double height_px, double inset_px, double radius_px);

}  // namespace bench
