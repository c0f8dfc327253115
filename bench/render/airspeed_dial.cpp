// The airspeed indicator's dial face: km/h to 300 in two turns. The needle's
// table is in knots; each km/h mark goes where the table puts its knot value.
// The first turn (up to the last row on the outer circle) is graduated on the
// outer circle, the rest on the inner circle where the table's later rows lie.
#include <algorithm>
#include <string>

#include "bench/render/dial_painting.h"
#include "bench/render/dial_underlay.h"
#include "bench/render/font_substitutes.h"
#include "contract/units.h"

namespace bench {

namespace {

constexpr int full_scale_kmh = 300;
constexpr int minor_step_kmh = 5;
constexpr int major_step_kmh = 10;
constexpr int figure_step_kmh = 20;
constexpr int first_figure_kmh = 40;       // the crowded low end carries no figures and only whole tens
constexpr double inner_circle_share = 0.8;  // rows nearer than this share of the outermost lie on the inner circle
constexpr Rgb mark_white{238, 238, 232};

struct Circle {
    double radius_px = 0.0;
    int rows = 0;
};

}  // namespace

void paint_airspeed_dial(const DialCanvas& canvas, const TableDial& knots_table) {
    cairo_t* target = canvas.context;
    const PointPx pivot = knots_table.pivot();
    const double dial_radius = paint_dial_case(canvas, pivot);

    // The two circles of the scale, and the last knot value on the outer one.
    double outermost = 0.0;
    for (const TableRow& row : knots_table.rows()) {
        outermost = std::max(outermost, row.radius_px);
    }
    Circle outer, inner;
    double last_outer_kt = knots_table.rows().front().value;
    for (const TableRow& row : knots_table.rows()) {
        Circle& circle = row.radius_px < inner_circle_share * outermost ? inner : outer;
        circle.radius_px += row.radius_px;
        ++circle.rows;
        if (&circle == &outer) {
            last_outer_kt = row.value;
        }
    }
    outer.radius_px /= std::max(outer.rows, 1);
    inner.radius_px = inner.rows > 0 ? inner.radius_px / inner.rows : outer.radius_px * 0.66;

    for (int kmh = 0; kmh <= full_scale_kmh; kmh += minor_step_kmh) {
        const double kt = kmh / contract::kmh_per_knot;
        const bool on_outer = kt <= last_outer_kt;
        const bool major = kmh % major_step_kmh == 0;
        if (!major && kmh < first_figure_kmh) {
            continue;
        }
        double from_r, to_r, figure_r, figure_height;
        if (on_outer) {
            to_r = dial_radius - 3.0;
            from_r = major ? outer.radius_px + 1.0 : to_r - 8.0;
            figure_r = outer.radius_px - 10.0;
            figure_height = 12.0;
        } else {
            to_r = inner.radius_px + 5.0;
            from_r = major ? inner.radius_px - 7.0 : inner.radius_px - 1.0;
            figure_r = inner.radius_px - 17.0;
            figure_height = 9.0;
        }
        draw_tick(target, knots_table.point(kt, from_r), knots_table.point(kt, to_r), major ? 2.4 : 1.5, mark_white);
        if (kmh >= first_figure_kmh && kmh % figure_step_kmh == 0) {
            canvas.text.draw_label(target, {dial_figure_family, true}, figure_height, knots_table.point(kt, figure_r),
                            mark_white, std::to_string(kmh));
        }
    }
    canvas.text.draw_label(target, {dial_figure_family, false}, 8.0, {pivot.x, pivot.y - 0.3 * dial_radius}, mark_white,
                    "km/h");
}

}  // namespace bench
