// Which gauge gets which painted dial: the instrument table's dial face of its module.
#include "bench/render/dial_underlay.h"

#include <algorithm>
#include <stdexcept>

#include "bench/panel/instruments.h"
#include "bench/render/dial_painting.h"

namespace bench {

namespace {

// The gauge's needle that carries a table: the scale to paint follows it.
const NeedleElement& table_needle(const GaugeView& view) {
    for (const ElementView& element : view.elements) {
        if (element.element != nullptr && element.element->kind == element_needle) {
            const auto& needle = *reinterpret_cast<const NeedleElement*>(element.element);
            if (needle.nonlinearity != nullptr && needle.nonlinearity_rows > 0) {
                return needle;
            }
        }
    }
    throw std::runtime_error(view.module_name + ": the gauge has no needle table to paint its dial from");
}

}  // namespace

double paint_dial_case(const DialCanvas& canvas, PointPx centre) {
    constexpr double bezel_px = 12.0;
    const double case_radius =
        std::min({centre.x, centre.y, canvas.width_px - centre.x, canvas.height_px - centre.y}) - 0.5;
    const double dial_radius = case_radius - bezel_px;
    paint_mounting_screws(canvas.context, canvas.width_px, canvas.height_px, 13.0, 6.5);
    paint_instrument_case(canvas.context, centre, case_radius, dial_radius);
    return dial_radius;
}

void paint_dial_underlay(const DialCanvas& canvas, const GaugeView& view) {
    const panel::Instrument* instrument = panel::find_instrument(view.module_name);
    if (instrument == nullptr) return;
    switch (instrument->dial_face) {
        case panel::DialFace::none: return;
        case panel::DialFace::airspeed_kmh: return paint_airspeed_dial(canvas, TableDial(table_needle(view)));
        case panel::DialFace::climb_mps: return paint_vario_dial(canvas, TableDial(table_needle(view)));
    }
}

}  // namespace bench
