// Where the host turns a needle: a value becomes an angle through the needle's
// nonlinearity table, then the rate limit lets it turn only so far per update.
// Angles are degrees clockwise from the bitmap as drawn (three o'clock). The
// renderer paints the bench's dial faces from the same rows, so that their
// marks lie where the needle goes.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "contract/gauge_records.h"

namespace bench {

// The direction of each table row's dial point, seen from the pivot, as a
// continuous angle: each row follows the one before by the shorter way round,
// so a table may run through more than one turn. A row exactly opposite the
// one before (a half turn either way) is taken the way the table turns at its
// nearest other step, and clockwise when it has none, the way dials rise.
std::vector<double> row_angles_deg(std::span<const NonlinearityPoint> table, PixelPoint pivot);

// The angle for `value` from the rows' angles (`row_angles` from
// row_angles_deg): interpolated between the rows that enclose it, held at the
// first and last row beyond the table. The table has at least one row.
double interpolated_angle_deg(std::span<const NonlinearityPoint> table, std::span<const double> row_angles,
                              double value);

// The angle for `value` on a needle: through its table, or, without rows, the
// value itself. A value that is not a number gives no angle.
std::optional<double> table_angle_deg(std::span<const NonlinearityPoint> table, PixelPoint pivot, double value);

// A needle's table with its rows' angles worked out once. The rows and pivot
// are the module's static record; should the module point its needle at
// another table or move its pivot, the angles are worked out again.
class NeedleTable {
public:
    // The angle for `value`, as table_angle_deg gives it.
    std::optional<double> angle_deg(std::span<const NonlinearityPoint> table, PixelPoint pivot, double value);

private:
    const NonlinearityPoint* rows_ = nullptr;
    std::size_t row_count_ = 0;
    PixelPoint pivot_{};
    std::vector<double> row_angles_;
};

// One update's turn from `previous` toward `target`, at most `max_turn_deg`
// (0: no limit).
double rate_limited_deg(double previous, double target, double max_turn_deg);

}  // namespace bench
