// Dial faces that the bench paints under the gauges that draw none of their
// own (the airspeed indicator and the plain variometer, whose backgrounds are
// transparent black): the panel's printed scales, placed from the needle tables.
#pragma once

#include "bench/core/gauge_view.h"
#include "bench/render/rgb_image.h"
#include "bench/render/table_dial.h"
#include "bench/render/text_painter.h"

namespace bench {

// Paints the underlay that belongs under `view`'s gauge, if it has one.
void paint_dial_underlay(RgbImage& target, const GaugeView& view, TextPainter& text);

// km/h graduations to 300 over the airspeed needle's knot table: the first turn
// on the outer circle, the second on the inner circle where the table puts it.
void paint_airspeed_dial(RgbImage& target, const TableDial& knots_table, TextPainter& text);

// ±5 m/s over the plain variometer's table of 1/256 m/s.
void paint_vario_dial(RgbImage& target, const TableDial& climb_table, TextPainter& text);

// The panel's mounting screws and the largest round case around `centre` that
// the picture holds; returns the radius of the dial inside the case.
double paint_dial_case(RgbImage& target, PointPx centre);

}  // namespace bench
