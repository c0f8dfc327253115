// The plain variometer's dial face: ±5 m/s, zero at nine o'clock, climb above
// and sink below, each mark where the needle's table (1/256 m/s) puts it.
#include <cmath>
#include <string>

#include "bench/render/dial_painting.h"
#include "bench/render/dial_underlay.h"
#include "bench/render/font_substitutes.h"
#include "contract/units.h"

namespace bench {

namespace {

constexpr double climb_units_per_mps = contract::vertical_speed_units_per_mps;
constexpr int full_scale_mps = 5;
constexpr int half_steps_per_mps = 2;
constexpr Rgb mark_white{238, 238, 232};
constexpr double sign_half_px = 5.0;
constexpr double sign_stroke_px = 2.2;
constexpr double hub_radius_px = 12.0;

}  // namespace

void paint_vario_dial(const DialCanvas& canvas, const TableDial& climb_table) {
    cairo_t* target = canvas.context;
    const PointPx pivot = climb_table.pivot();
    const double dial_radius = paint_dial_case(canvas, pivot);

    double scale_radius = 0.0;
    for (const TableRow& row : climb_table.rows()) {
        scale_radius += row.radius_px / static_cast<double>(climb_table.rows().size());
    }
    const double to_r = dial_radius - 3.0;
    for (int half_steps = -full_scale_mps * half_steps_per_mps; half_steps <= full_scale_mps * half_steps_per_mps;
         ++half_steps) {
        const double mps = static_cast<double>(half_steps) / half_steps_per_mps;
        const double value = mps * climb_units_per_mps;
        const bool whole = half_steps % half_steps_per_mps == 0;
        const double from_r = whole ? scale_radius + 1.0 : to_r - 8.0;
        draw_tick(target, climb_table.point(value, from_r), climb_table.point(value, to_r), whole ? 2.8 : 1.6,
                  mark_white);
        if (whole) {
            canvas.text.draw_label(target, {dial_figure_family, true}, 15.0, climb_table.point(value, scale_radius - 12.0),
                            mark_white, std::to_string(std::abs(half_steps / half_steps_per_mps)));
        }
    }
    // The signs stand inside the ends of the scale, the unit in the open quarter.
    const auto sign = [&](double value, bool plus) {
        const PointPx at = climb_table.point(value, scale_radius - 38.0);
        draw_tick(target, {at.x - sign_half_px, at.y}, {at.x + sign_half_px, at.y}, sign_stroke_px, mark_white);
        if (plus) {
            draw_tick(target, {at.x, at.y - sign_half_px}, {at.x, at.y + sign_half_px}, sign_stroke_px, mark_white);
        }
    };
    sign(3.5 * climb_units_per_mps, true);
    sign(-3.5 * climb_units_per_mps, false);
    canvas.text.draw_label(target, {dial_figure_family, false}, 9.0, {pivot.x + 0.42 * dial_radius, pivot.y}, mark_white,
                    "m/s");
    // The needle's hub belongs to the dial: the needle's own bitmap is only its pointer.
    paint_needle_hub(target, pivot, hub_radius_px);
}

}  // namespace bench
