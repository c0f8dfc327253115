// The dial's indicators. The liquid-crystal symbols show only while the
// instrument operates; the dial face shows from the first start-up moment on.
#include "zendavar/indicator_icons.h"

#include "zendavar/instrument.h"
#include "zendavar/vario_state.h"

namespace zendavar {
namespace {

// The arrow grows in steps of 5 km/h of deviation beyond 10 km/h; the last
// threshold passed wins.
struct ArrowStep {
    double deviation_kmh;
    std::int32_t image;
};
constexpr ArrowStep faster_steps[] = {{10, 8}, {15, 9}, {20, 10}, {25, 11}, {30, 12}, {35, arrow_fastest}};
constexpr ArrowStep slower_steps[] = {{-10, 6}, {-15, 5}, {-20, 4}, {-25, 3}, {-30, 2}, {-35, arrow_slowest}};

}  // namespace

double dial_face_value(SimVar*) {
    return state.startup_running != 0 || state.operating != 0 ? 0.0 : image_nothing_drawn;
}

double mode_icon_value(SimVar*) {
    if (state.operating == 0) {
        state.mode_icon_state = image_blank;
    } else {
        state.mode_icon_state = state.stf_active != 0 ? mode_symbol_cruise : mode_symbol_circling;
    }
    return static_cast<double>(state.mode_icon_state);
}

// The trend arrow's direction is kept by the second line; out of operation
// the arrow falls back to blank until the line's next sample in operation.
double trend_icon_value(SimVar*) {
    if (state.operating == 0) {
        state.trend_value = image_blank;
    }
    return static_cast<double>(state.trend_value);
}

double range_icon_value(SimVar*) {
    state.range_icon_state = state.operating != 0 ? state.range_index : image_blank;
    return static_cast<double>(state.range_icon_state);
}

// The arrow's image follows the averaged speed to fly against the airspeed in
// every update; it shows only in operation with speed-to-fly indication, and
// not while the average still holds samples of an unscaled polar (only at a
// frame rate so low that no cycle ran between the start-up reset and the
// start of operation).
double stf_arrow_cb(SimVar*) {
    const double deviation_kmh = state.stf_speed - state.airspeed_kmh;
    state.stf_arrow_index = arrow_none;
    for (const ArrowStep& step : faster_steps) {
        if (deviation_kmh > step.deviation_kmh) {
            state.stf_arrow_index = step.image;
        }
    }
    for (const ArrowStep& step : slower_steps) {
        if (deviation_kmh < step.deviation_kmh) {
            state.stf_arrow_index = step.image;
        }
    }
    const bool shown = state.operating != 0 && state.stf_active != 0 && state.unscaled_samples_held == 0;
    return static_cast<double>(shown ? state.stf_arrow_index : image_blank);
}

}  // namespace zendavar
