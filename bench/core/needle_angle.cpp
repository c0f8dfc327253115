// Needle angles from nonlinearity tables; see needle_angle.h.
#include "bench/core/needle_angle.h"

#include <cmath>
#include <numbers>

namespace bench {

namespace {

constexpr double half_turn_deg = 180.0;
// Integer dial points exactly opposite give a step of 180 degrees to within rounding.
constexpr double half_turn_tolerance_deg = 1e-9;

// The step from one direction to the next the shorter way round, in (-180, 180].
double shorter_step_deg(double from_deg, double to_deg) {
    double step = std::fmod(to_deg - from_deg, 360.0);
    if (step > half_turn_deg) step -= 360.0;
    if (step <= -half_turn_deg) step += 360.0;
    return step;
}

bool is_half_turn(double step_deg) { return std::abs(std::abs(step_deg) - half_turn_deg) < half_turn_tolerance_deg; }

}  // namespace

std::vector<double> row_angles_deg(std::span<const NonlinearityPoint> table, PixelPoint pivot) {
    std::vector<double> directions;
    for (const NonlinearityPoint& row : table) {
        // Screen y grows downward, so atan2 measures clockwise from three o'clock.
        directions.push_back(std::atan2(row.y - pivot.y, row.x - pivot.x) * 180.0 / std::numbers::pi);
    }
    std::vector<double> steps;
    for (std::size_t i = 1; i < directions.size(); ++i) steps.push_back(shorter_step_deg(directions[i - 1], directions[i]));

    // A half turn says nothing of its way round; the nearest step that does
    // decides, looking back first.
    const auto sense_near = [&steps](std::size_t at) {
        for (std::size_t distance = 1; distance < steps.size(); ++distance) {
            for (const std::size_t other : {at - distance, at + distance}) {
                if (other < steps.size() && steps[other] != 0.0 && !is_half_turn(steps[other])) {
                    return steps[other] > 0.0 ? 1.0 : -1.0;
                }
            }
        }
        return 1.0;
    };
    std::vector<double> angles;
    if (directions.empty()) return angles;
    angles.push_back(directions.front());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const double step = is_half_turn(steps[i]) ? sense_near(i) * half_turn_deg : steps[i];
        angles.push_back(angles.back() + step);
    }
    return angles;
}

double interpolated_angle_deg(std::span<const NonlinearityPoint> table, std::span<const double> row_angles,
                              double value) {
    if (value <= table.front().value) return row_angles.front();
    for (std::size_t i = 1; i < table.size(); ++i) {
        if (value <= table[i].value) {
            const double span = table[i].value - table[i - 1].value;
            const double fraction = span > 0.0 ? (value - table[i - 1].value) / span : 1.0;
            return row_angles[i - 1] + fraction * (row_angles[i] - row_angles[i - 1]);
        }
    }
    return row_angles.back();
}

std::optional<double> table_angle_deg(std::span<const NonlinearityPoint> table, PixelPoint pivot, double value) {
    if (std::isnan(value)) return std::nullopt;
    if (table.empty()) return value;
    const std::vector<double> angles = row_angles_deg(table, pivot);
    return interpolated_angle_deg(table, angles, value);
}

std::optional<double> NeedleTable::angle_deg(std::span<const NonlinearityPoint> table, PixelPoint pivot,
                                             double value) {
    if (std::isnan(value)) return std::nullopt;
    if (table.empty()) return value;
    if (table.data() != rows_ || table.size() != row_count_ || pivot.x != pivot_.x || pivot.y != pivot_.y) {
        row_angles_ = row_angles_deg(table, pivot);
        rows_ = table.data();
        row_count_ = table.size();
        pivot_ = pivot;
    }
    return interpolated_angle_deg(table, row_angles_, value);
}

double rate_limited_deg(double previous, double target, double max_turn_deg) {
    if (max_turn_deg <= 0.0) return target;
    const double turn = target - previous;
    if (turn > max_turn_deg) return previous + max_turn_deg;
    if (turn < -max_turn_deg) return previous - max_turn_deg;
    return target;
}

}  // namespace bench
