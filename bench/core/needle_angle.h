// Where the host turns a needle: a value becomes an angle through the needle's
// nonlinearity table, then the rate limit lets it turn only so far per update.
// Angles are degrees clockwise from the bitmap as drawn (three o'clock).
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "contract/gauge_records.h"

namespace bench {

// The direction of each table row's dial point, seen from the pivot, as a
// continuous angle: each row follows the one before by the shorter way round,
// so a table may run through more than one turn.
std::vector<double> row_angles_deg(std::span<const NonlinearityPoint> table, PixelPoint pivot);

// The angle for `value`: interpolated between the rows that enclose it, held
// at the first and last row beyond the table. Without rows the value is the
// angle. A value that is not a number gives no angle.
std::optional<double> table_angle_deg(std::span<const NonlinearityPoint> table, PixelPoint pivot, double value);

// One update's turn from `previous` toward `target`, at most `max_turn_deg`
// (0: no limit).
double rate_limited_deg(double previous, double target, double max_turn_deg);

}  // namespace bench
