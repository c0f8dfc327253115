// The indicators of the dial: the dial face itself, the mode symbol, the climb
// trend arrow and the range legend. Each returns its image index as a double;
// -1 draws nothing.
#pragma once

#include "contract/gauge_records.h"

namespace zendavar {

double dial_face_value(SimVar* unused);   // 0 while starting up or operating, else -1
double mode_icon_value(SimVar* unused);   // 0 blank, 1 circling (vario), 2 cruise (speed to fly)
double trend_icon_value(SimVar* unused);  // 0 blank, 1 rising, 2 blank, 3 falling
double range_icon_value(SimVar* unused);  // 0 blank, 1 "2.5", 2 "5", 3 "10"

}  // namespace zendavar
