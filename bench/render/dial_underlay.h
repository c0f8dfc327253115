// Dial faces that the bench paints under the gauges that draw none of their
// own (the airspeed indicator and the plain variometer, whose backgrounds are
// transparent black): the panel's printed scales, placed from the needle tables.
#pragma once

#include <cairo.h>

#include "bench/core/gauge_view.h"
#include "bench/render/table_dial.h"
#include "bench/render/text_painter.h"

namespace bench {

// Where a dial face is painted: a context in the gauge's background pixels.
struct DialCanvas {
    cairo_t* context = nullptr;
    double width_px = 0.0, height_px = 0.0;   // the gauge's background
    TextPainter& text;
};

// Paints the underlay that belongs under `view`'s gauge, if it has one.
void paint_dial_underlay(const DialCanvas& canvas, const GaugeView& view);

// km/h graduations to 300 over the airspeed needle's knot table: the first turn
// on the outer circle, the second on the inner circle where the table puts it.
void paint_airspeed_dial(const DialCanvas& canvas, const TableDial& knots_table);

// ±5 m/s over the plain variometer's table of 1/256 m/s.
void paint_vario_dial(const DialCanvas& canvas, const TableDial& climb_table);

// The panel's mounting screws and the largest round case around `centre` that
// the background holds; returns the radius of the dial inside the case.
double paint_dial_case(const DialCanvas& canvas, PointPx centre);

}  // namespace bench
