// The altimeter's pressure subscale: a ring of hectopascal marks turned so
// that the mark of the simulator's pressure setting stands at the index.
#pragma once

#include <cstdint>

#include "contract/gauge_records.h"

namespace altrimo {

inline constexpr double subscale_deg_per_hpa = 3.022;

// The subscale's rotation callback: the setting in hPa times 3.022, degrees.
// The host turns the texture that far anticlockwise, which brings the mark
// drawn at that angle clockwise from the texture's top up to the index.
double GAUGE_CALL subscale_cb(SimVar* pressure_setting_hpa);

}  // namespace altrimo
