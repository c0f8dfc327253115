// The indicators of the dial: the dial face itself, the mode symbol, the climb
// trend arrow, the range legend and the speed-to-fly arrow. Each returns its
// image index as a double; -1 draws nothing.
#pragma once

#include "contract/gauge_records.h"

namespace zendavar {

double GAUGE_CALL dial_face_value(SimVar* unused);   // 0 while starting up or operating, else -1
double GAUGE_CALL mode_icon_value(SimVar* unused);   // 0 blank, 1 circling (vario), 2 cruise (speed to fly)
double GAUGE_CALL trend_icon_value(SimVar* unused);  // 0 blank, 1 rising, 2 blank, 3 falling
double GAUGE_CALL range_icon_value(SimVar* unused);  // 0 blank, 1 "2.5", 2 "5", 3 "10"
double GAUGE_CALL stf_arrow_cb(SimVar* unused);      // 0 blank; 1..6 slower, 7 on speed, 8..13 faster

}  // namespace zendavar
