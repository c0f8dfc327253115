// The scale that a needle's nonlinearity table describes, seen from its pivot:
// each row's value with the direction and distance of its dial point. The bench
// paints its dial faces from this so that their marks lie where the needle
// goes: the directions come from the same function that turns the needle.
#pragma once

#include <span>
#include <vector>

#include "bench/render/rgb_image.h"
#include "contract/gauge_records.h"

namespace bench {

struct TableRow {
    double value = 0.0;
    double clockwise_deg = 0.0;   // from three o'clock, clockwise; unwrapped along the table
    double radius_px = 0.0;       // distance of the row's dial point from the pivot
};

class TableDial {
public:
    // Reads the needle's pivot (its position) and its table; a needle without a
    // table has no scale to paint, and std::invalid_argument says so.
    explicit TableDial(const NeedleElement& needle);

    PointPx pivot() const { return pivot_; }
    const std::vector<TableRow>& rows() const { return rows_; }

    // The needle's direction for `value`, as the host turns the needle.
    double clockwise_deg(double value) const;

    // The point at `radius_px` from the pivot in the direction of `value`.
    PointPx point(double value, double radius_px) const;

private:
    std::span<const NonlinearityPoint> table_;
    std::vector<double> row_angles_;
    PointPx pivot_;
    std::vector<TableRow> rows_;
};

// The point at `radius_px` from `pivot` in the direction `clockwise_deg` from three o'clock.
PointPx polar_point(PointPx pivot, double clockwise_deg, double radius_px);

}  // namespace bench
