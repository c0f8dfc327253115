// Which gauge gets which painted dial.
#include "bench/render/dial_underlay.h"

#include <algorithm>
#include <stdexcept>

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

double paint_dial_case(RgbImage& target, PointPx centre) {
    constexpr double bezel_px = 12.0;
    const double case_radius = std::min({centre.x, centre.y, target.width - centre.x, target.height - centre.y}) - 0.5;
    const double dial_radius = case_radius - bezel_px;
    paint_mounting_screws(target, 13.0, 6.5);
    paint_instrument_case(target, centre, case_radius, dial_radius);
    return dial_radius;
}

void paint_dial_underlay(RgbImage& target, const GaugeView& view, TextPainter& text) {
    if (view.module_name == "fartelo") {
        paint_airspeed_dial(target, TableDial(table_needle(view)), text);
    } else if (view.module_name == "pollavar") {
        paint_vario_dial(target, TableDial(table_needle(view)), text);
    }
}

}  // namespace bench
