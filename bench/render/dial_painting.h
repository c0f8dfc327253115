// Smooth shapes for the dial faces the bench paints: discs and rings, tick
// marks, an instrument's bezel and panel screws. Edges are antialiased from the
// shapes' exact distances.
#pragma once

#include <functional>

#include "bench/render/bitmap_drawing.h"
#include "bench/render/rgb_image.h"

namespace bench {

// Fills the ring between two radii (an inner radius of 0 fills a disc). The
// colour may vary with the direction from the centre, clockwise from three o'clock.
void fill_ring(RgbImage& target, PointPx centre, double inner_radius_px, double outer_radius_px,
               const std::function<Rgb(double clockwise_deg)>& colour);
void fill_ring(RgbImage& target, PointPx centre, double inner_radius_px, double outer_radius_px, Rgb colour);

// A straight mark with square ends from `from` to `to`, `width_px` wide.
void draw_tick(RgbImage& target, PointPx from, PointPx to, double width_px, Rgb colour);

// The round case of an instrument seen from the front: a bevelled metal bezel
// from `outer_radius_px` in to `dial_radius_px`, and the matt black dial inside it.
void paint_instrument_case(RgbImage& target, PointPx centre, double outer_radius_px, double dial_radius_px);

// The round cap over a needle's pivot, black with a turned metal edge.
void paint_needle_hub(RgbImage& target, PointPx centre, double radius_px);

// A slotted screw head holding the instrument in the panel.
void paint_panel_screw(RgbImage& target, PointPx centre, double radius_px, double slot_deg);

// The four screws in the corners of an instrument's square mounting.
void paint_mounting_screws(RgbImage& target, double inset_px, double radius_px);

}  // namespace bench
