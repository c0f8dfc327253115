// Which gauge gets which painted dial: one table by the gauge's own name.
#include "bench/render/dial_underlay.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

#include "bench/render/dial_painting.h"

namespace bench {

namespace {

struct DialFace {
    std::string_view gauge_name;   // as the gauge header names the instrument
    void (*paint)(const DialCanvas&, const TableDial&);
};

constexpr std::array<DialFace, 2> dial_faces{{
    {"Luchtsnelheidsmeter (300 km/u)", paint_airspeed_dial},
    {"Variometer 5 m/s.", paint_vario_dial},
}};

const DialFace* dial_face_of(const GaugeView& view) {
    const auto found = std::find_if(dial_faces.begin(), dial_faces.end(),
                                    [&view](const DialFace& face) { return face.gauge_name == view.gauge_name; });
    return found == dial_faces.end() ? nullptr : &*found;
}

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
    if (const DialFace* face = dial_face_of(view)) face->paint(canvas, TableDial(table_needle(view)));
}

}  // namespace bench
