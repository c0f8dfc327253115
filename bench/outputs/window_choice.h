// The windows a command line asks for: --gauges and --arrange choose the
// instruments of one window; each --layout NAME[@DISPLAY] opens a window of
// its own, on the display numbered DISPLAY (0 the first) or, without one, on
// the displays in turn. A headless screenshot draws what the first window
// would show.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bench/loop/live_panel.h"
#include "bench/panel/panel_choice.h"

namespace bench::outputs {

// The window options as the command line (or the settings file) gave them.
struct WindowOptionTexts {
    std::string gauges;                 // --gauges
    std::string arrange;                // --arrange
    std::vector<std::string> layouts;   // each --layout, "NAME" or "NAME@DISPLAY"
    bool full_screen = false;           // --full-screen: every window fills its display
};

// One --layout: the layout's name and the display it asks for.
struct LayoutRequest {
    std::string name;
    std::optional<int> display;
};

// Reads "NAME" or "NAME@DISPLAY". Throws std::invalid_argument saying what it takes.
LayoutRequest parse_layout_request(std::string_view text);

struct WindowRequest {
    panel::PanelChoice choice;
    std::string layout;             // its layout's name; "" for --gauges and --arrange
    std::optional<int> display;     // none: the next display in turn
    bool full_screen = false;
};

// The windows asked for, at least one, of `panel`'s instruments. Throws std::runtime_error when --layout goes with --gauges or
// --arrange; PanelChoiceError for a layout the
// file has not, or one naming an instrument the panel has not.
std::vector<WindowRequest> requested_windows(const WindowOptionTexts& texts, std::span<const panel::NamedLayout> layouts,
                                             const loop::LivePanel& panel);

}  // namespace bench::outputs
