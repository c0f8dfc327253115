// Needle angles from nonlinearity tables; see needle_angle.h.
#include "bench/core/needle_angle.h"

#include <cmath>
#include <numbers>

namespace bench {

std::vector<double> row_angles_deg(std::span<const NonlinearityPoint> table, PixelPoint pivot) {
    std::vector<double> angles;
    double previous_raw = 0.0;
    for (const NonlinearityPoint& row : table) {
        // Screen y grows downward, so atan2 measures clockwise from three o'clock.
        const double raw = std::atan2(row.y - pivot.y, row.x - pivot.x) * 180.0 / std::numbers::pi;
        if (angles.empty()) {
            angles.push_back(raw);
        } else {
            double step = std::fmod(raw - previous_raw, 360.0);
            if (step > 180.0) step -= 360.0;
            if (step <= -180.0) step += 360.0;
            angles.push_back(angles.back() + step);
        }
        previous_raw = raw;
    }
    return angles;
}

std::optional<double> table_angle_deg(std::span<const NonlinearityPoint> table, PixelPoint pivot, double value) {
    if (std::isnan(value)) return std::nullopt;
    if (table.empty()) return value;
    const std::vector<double> angles = row_angles_deg(table, pivot);
    if (value <= table.front().value) return angles.front();
    for (std::size_t i = 1; i < table.size(); ++i) {
        if (value <= table[i].value) {
            const double span = table[i].value - table[i - 1].value;
            const double fraction = span > 0.0 ? (value - table[i - 1].value) / span : 1.0;
            return angles[i - 1] + fraction * (angles[i] - angles[i - 1]);
        }
    }
    return angles.back();
}

double rate_limited_deg(double previous, double target, double max_turn_deg) {
    if (max_turn_deg <= 0.0) return target;
    const double turn = target - previous;
    if (turn > max_turn_deg) return previous + max_turn_deg;
    if (turn < -max_turn_deg) return previous - max_turn_deg;
    return target;
}

}  // namespace bench
