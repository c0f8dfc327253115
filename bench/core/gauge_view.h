// What the host knows of a gauge after a frame: its element chain from the
// background up, each element's record and the state the host keeps for it.
// The renderer draws from this alone; it never calls into the module.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bench/core/bitmap.h"
#include "contract/gauge_records.h"

namespace bench {

struct ElementView {
    const ElementHeader* element = nullptr;  // the module's record (kind, bitmap id, position, flags ...)
    int chain_position = 0;                  // 1 at the background
    std::optional<double> value;             // last value of the update_callback, none before the first
    double angle_deg = 0.0;                  // needles: the drawn angle, clockwise from the bitmap as drawn
    std::string text;                        // strings: the text as the module left it
    bool hidden = false;                     // the hidden bit
};

struct GaugeView {
    std::string module_name;                 // "zendavar", ...
    std::string gauge_name;                  // the header's name
    int background_width = 0;
    int background_height = 0;
    int size_mm = 0;                         // the header's nominal instrument size
    std::vector<ElementView> elements;       // chain order, background first
    const BitmapSet* bitmaps = nullptr;
};

}  // namespace bench
