// Which of the panel's instruments an output shows, and how they stand: the
// whole panel in a row by default, or a few chosen by their module names
// ("zendavar,pollavar") in a row or a column. The window's --gauges and
// --arrange and a browser's ?gauges= and &arrange= say it the same way. Or a
// layout of the user's own, named in the settings file: each instrument in
// its box (the window's --layout, a browser's ?layout=).
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bench/core/gauge_view.h"
#include "bench/render/panel_layout.h"

namespace bench::panel {

struct PanelChoiceError : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

struct PanelChoice {
    std::vector<std::size_t> gauges;   // places on the panel, in the order shown
    PanelArrangement arrangement = PanelArrangement::row;
    std::optional<GaugeBoxes> boxes;   // a layout of one's own: the chosen gauges' boxes, in their order
    bool operator==(const PanelChoice&) const = default;
};

// A layout the settings file names: its instruments by module name, each with its box.
struct NamedLayout {
    std::string name;
    std::vector<std::string> modules;   // in the boxes' order
    GaugeBoxes boxes;
    std::string place;                  // where the file defines it ("panel.toml:12"), for messages
    bool operator==(const NamedLayout&) const = default;
};

// The layout called `name` among `layouts` shown on the panel of `modules`.
// Throws PanelChoiceError naming the layouts there are, or the instrument
// of the layout that the panel does not have.
PanelChoice layout_choice(std::string_view name, std::span<const NamedLayout> layouts,
                          std::span<const std::string_view> modules);

// Where the chosen gauges (`sizes`, in the choice's order) lie; `grid_columns`
// is a grid arrangement's gauges in a row.
PanelLayout chosen_layout(std::span<const GaugeSize> sizes, const PanelChoice& choice, std::size_t grid_columns = 2);

// `gauges`: module names separated by commas, each at most once; empty: the
// whole panel in its order. `arrange`: "row", "column" or empty (a row).
// `modules`: the panel's modules in its order. Throws PanelChoiceError
// naming the word it cannot take and what it could.
PanelChoice parse_panel_choice(std::string_view gauges, std::string_view arrange,
                               std::span<const std::string_view> modules);

// The whole panel in a row.
PanelChoice whole_panel(std::size_t gauge_count);

// The chosen gauges' views, in the choice's order.
std::vector<GaugeView> chosen_views(std::span<const GaugeView> views, const PanelChoice& choice);

// Whether the choice is every gauge in the panel's order: its views are the frame's own, no copy needed.
bool every_gauge_in_order(const PanelChoice& choice, std::size_t gauge_count);

// "row", "column" or "grid", as the options and the browser take it.
std::string_view arrangement_name(PanelArrangement arrangement);

}  // namespace bench::panel
