// The electronic variometer's description records, for tests that check them.
#pragma once

#include "contract/gauge_records.h"
#include "contract/module_linkage.h"

namespace zendavar {

inline constexpr int own_variable_count = 9;
inline constexpr int vario_table_rows = 3;
inline constexpr int mouse_area_count = 15;

extern GaugeHeader gauge_header;
extern SimVar* const own_variables[own_variable_count + 1];  // binding order, null-terminated

// The element chain, from the background up.
extern StaticImageElement background;
extern IconElement power_switch_icon;
extern IconElement mode_switch_icon;
extern IconElement rocker_icon;
extern NeedleElement menu_knob;
extern StringElement text_line1;
extern IconElement dial_face;
extern StringElement text_line2;
extern IconElement mode_symbol;
extern IconElement stf_arrow;
extern IconElement trend_arrow;
extern IconElement range_legend;
extern NeedleElement vario_needle;

extern NonlinearityPoint vario_table[vario_table_rows];
extern MouseArea mouse_areas[mouse_area_count];

// The update callbacks the records name that adapt the computer to its
// elements: the needle's hidden bit and the text lines' buffers.
double GAUGE_CALL vario_needle_cb(SimVar* unused);
double GAUGE_CALL lcd_line1_cb(SimVar* source);
double GAUGE_CALL lcd_line2_cb(SimVar* source);

}  // namespace zendavar
