// The plain variometer's description records, for tests that check them.
#pragma once

#include "contract/gauge_records.h"
#include "contract/module_linkage.h"

namespace pollavar {

inline constexpr int vario_table_rows = 3;

extern GaugeHeader gauge_header;
extern StaticImageElement background;
extern NeedleElement vario_needle;
extern NonlinearityPoint vario_table[vario_table_rows];
extern FailureEntry failures[3];
extern MouseArea mouse_areas[3];

}  // namespace pollavar
