// Which gauge gets which painted dial.
#include "bench/render/dial_underlay.h"

#include <algorithm>
#include <stdexcept>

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

double case_radius_px(const RgbImage& target, PointPx centre) {
    return std::min({centre.x, centre.y, target.width - centre.x, target.height - centre.y}) - 0.5;
}

void paint_dial_underlay(RgbImage& target, const GaugeView& view, TextPainter& text) {
    if (view.module_name == "fartelo") {
        paint_airspeed_dial(target, TableDial(table_needle(view)), text);
    } else if (view.module_name == "pollavar") {
        paint_vario_dial(target, TableDial(table_needle(view)), text);
    }
}

}  // namespace bench
