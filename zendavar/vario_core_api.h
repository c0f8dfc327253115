// Entry points of the variometer's computer that the controls, the display
// and the gauge records call. Each is implemented in the file named beside it.
#pragma once

#include "contract/gauge_records.h"

namespace zendavar {

// vario_cycle.cpp: the needle's value for this frame; leaves needle_hidden set
// or cleared as the power state asks (unchanged on the frozen path).
double vario_needle_update();

// defaults.cpp: every setting to its default; called by the install routine.
void set_defaults();

// polars.cpp
void startup_polar_reset();                 // wing_loading from the selected polar row
void select_mode_vario();                   // mode switch positions 1, 2 and 3
void select_mode_automatic();
void select_mode_stf();
double stf_arrow_cb(SimVar* unused);        // the speed-to-fly arrow's image index

// final_glide.cpp
void final_glide_arming_check();
void wind_measurement_start();
void wind_measurement_end();

}  // namespace zendavar
