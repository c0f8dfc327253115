// Choosing the arrangement that draws the gauges largest.
#include "bench/outputs/browser/fitted_arrangement.h"

#include <algorithm>
#include <vector>

namespace bench::browser {

FittedArrangement fitted_arrangement(std::span<const GaugeSize> gauges, CanvasSize canvas, bool grids_only) {
    std::vector<FittedArrangement> candidates;
    if (!grids_only) candidates.push_back({PanelArrangement::row, 2});
    if (!grids_only) candidates.push_back({PanelArrangement::column, 2});
    // A grid as wide as the row or as narrow as the column is that row or column.
    for (std::size_t columns = 2; columns < gauges.size(); ++columns) candidates.push_back({PanelArrangement::grid, columns});
    if (candidates.empty()) return {PanelArrangement::row, 2};
    FittedArrangement best = candidates.front();
    double best_scale = 0.0;
    for (const FittedArrangement& candidate : candidates) {
        const PanelLayout layout(gauges, PanelSpacing{}, candidate.arrangement, candidate.grid_columns);
        const double scale = std::min(canvas.width_px / layout.width(), canvas.height_px / layout.height());
        // Only a clearly larger panel displaces the plainer arrangement before it.
        constexpr double clearly_larger = 1.02;
        if (scale > best_scale * clearly_larger) {
            best = candidate;
            best_scale = scale;
        }
    }
    return best;
}

}  // namespace bench::browser
