// The arrangement that fills a viewer's screen: of a row, a column and grids
// of two or more gauges to a row, the one that draws the chosen gauges
// largest on the canvas. An upright phone gets a grid or a column of the
// whole panel rather than a thin band across its middle.
#pragma once

#include <cstddef>
#include <span>

#include "bench/outputs/browser/viewer_request.h"
#include "bench/render/panel_layout.h"

namespace bench::browser {

struct FittedArrangement {
    PanelArrangement arrangement = PanelArrangement::row;
    std::size_t grid_columns = 2;   // a grid's gauges to a row
    bool operator==(const FittedArrangement&) const = default;
};

// `grids_only`: the viewer asked for a grid; its columns are fitted.
FittedArrangement fitted_arrangement(std::span<const GaugeSize> gauges, CanvasSize canvas, bool grids_only);

}  // namespace bench::browser
