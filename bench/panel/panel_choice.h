// Which of the panel's instruments an output shows, and how they stand: the
// whole panel in a row by default, or a few chosen by their module names
// ("zendavar,pollavar") in a row or a column. The window's --gauges and
// --arrange and a browser's ?gauges= and &arrange= say it the same way.
#pragma once

#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bench/core/gauge_view.h"
#include "bench/render/panel_layout.h"

namespace bench::live {

struct PanelChoiceError : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

struct PanelChoice {
    std::vector<std::size_t> gauges;   // places on the panel, in the order shown
    PanelArrangement arrangement = PanelArrangement::row;
    bool operator==(const PanelChoice&) const = default;
};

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

}  // namespace bench::live
