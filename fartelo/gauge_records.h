// The airspeed indicator's description records, for tests that check them.
#pragma once

#include "contract/gauge_records.h"
#include "contract/module_linkage.h"

namespace fartelo {

inline constexpr int airspeed_table_rows = 10;

extern GaugeHeader gauge_header;
extern StaticImageElement background;
extern NeedleElement airspeed_needle;
extern NonlinearityPoint airspeed_table[airspeed_table_rows];
extern MouseArea mouse_areas[3];

}  // namespace fartelo
