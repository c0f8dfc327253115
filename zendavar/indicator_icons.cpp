// The dial's indicators. The liquid-crystal symbols show only while the
// instrument operates; the dial face shows from the first start-up moment on.
#include "zendavar/indicator_icons.h"

#include "zendavar/instrument.h"
#include "zendavar/vario_state.h"

namespace zendavar {
double dial_face_value(SimVar*) { return startup_running != 0 || operating != 0 ? 0.0 : image_nothing_drawn; }

double mode_icon_value(SimVar*) {
    if (operating == 0) {
        mode_icon_state = image_blank;
    } else {
        mode_icon_state = stf_active != 0 ? mode_symbol_cruise : mode_symbol_circling;
    }
    return static_cast<double>(mode_icon_state);
}

// The trend arrow's direction is kept by the second line; out of operation
// the arrow falls back to blank until the line's next sample in operation.
double trend_icon_value(SimVar*) {
    if (operating == 0) {
        trend_value = image_blank;
    }
    return static_cast<double>(trend_value);
}

double range_icon_value(SimVar*) {
    range_icon_state = operating != 0 ? range_index : image_blank;
    return static_cast<double>(range_icon_state);
}

}  // namespace zendavar
