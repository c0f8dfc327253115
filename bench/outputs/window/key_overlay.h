// The list of keys over the live panel, shown and hidden with ? or F1: each
// of the pilot's actions with the keys bound to it, then the window's own
// keys. Drawn at the size of the picture it lies on, in the middle of it.
#pragma once

#include <string>
#include <vector>

#include "bench/inputs/control_bindings.h"
#include "bench/render/rgb_image.h"
#include "bench/render/text_painter.h"

namespace bench::outputs {

// One line of the list: the keys, and what they do.
struct KeyLine {
    std::string keys;    // "Up / KP8"
    std::string action;  // "vario: plus (MacCready up)"
};

// The lines of the list for `bindings`: every action, those without a key too.
std::vector<KeyLine> key_lines(const inputs::ControlBindings& bindings);

class KeyOverlay {
public:
    explicit KeyOverlay(const inputs::ControlBindings& bindings) : lines_(key_lines(bindings)) {}
    // Lays the list over the middle of `picture`, the panel at `scale`.
    void lay_over(RgbImage& picture, double scale);

private:
    std::vector<KeyLine> lines_;
    TextPainter text_;
};

}  // namespace bench::outputs
