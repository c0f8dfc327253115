// The com radio's description records, for tests that check them, and the
// display's callback, which writes into the display record's text buffer.
#pragma once

#include "contract/gauge_records.h"
#include "contract/module_linkage.h"

namespace radiqon {

extern GaugeHeader gauge_header;
extern StaticImageElement background;
extern NeedleElement volume_knob;
extern NeedleElement channel_knob;
extern NeedleElement mhz_ring_mark;
extern NeedleElement khz_knob_mark;
extern StringElement display_string;
extern FailureEntry background_failures[2];
extern MouseArea mouse_areas[11];

// The display's update callback: shows the reported com frequency in the
// display's text buffer and returns the value of its own source variable
// unchanged.
double GAUGE_CALL frequency_text_cb(SimVar* source);

// The gauge's own install work, after the mouse areas are registered: the
// simulator's radio is set to 118.00 MHz, where the tuning knob starts.
void set_initial_frequency();

}  // namespace radiqon
