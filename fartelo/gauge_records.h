// The airspeed indicator's description records, for tests that check them.
#pragma once

#include "contract/gauge_records.h"
#include "contract/module_linkage.h"

namespace fartelo {

extern GaugeHeader gauge_header;
extern StaticImageElement background;
extern NeedleElement airspeed_needle;
extern NonlinearityPoint airspeed_table[10];
extern MouseArea mouse_areas[3];

}  // namespace fartelo
