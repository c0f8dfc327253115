// The airspeed indicator's needle: indicated airspeed in knots, held at the
// end of the scale.
#pragma once

#include "contract/gauge_records.h"

namespace fartelo {

// The needle table's last row: 167 kt, about 309 km/h, the end of the scale.
inline constexpr double scale_end_kt = 167.0;

// The needle's value callback: the source variable's airspeed in knots, with
// anything above the end of the scale shown at the end. There is no lower
// bound; the host places a negative value by its table.
double GAUGE_CALL airspeed_needle_cb(SimVar* airspeed_kt);

}  // namespace fartelo
