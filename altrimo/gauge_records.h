// The altimeter's description records, for tests that check them.
#pragma once

#include "contract/gauge_records.h"
#include "contract/module_linkage.h"

namespace altrimo {

extern GaugeHeader gauge_header;
extern StaticImageElement background;
extern SpriteElement subscale;
extern NeedleElement km_needle;
extern NeedleElement hundreds_needle;
extern MouseArea mouse_areas[7];

}  // namespace altrimo
