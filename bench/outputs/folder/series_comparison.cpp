// Correlation, RMS difference and the best lag of two sampled series.
#include "bench/outputs/folder/series_comparison.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace bench::folder {
namespace {

// Measures how well one sampled series follows another, with NaN in two roles: in the input it
// marks a gap, in the result a figure that cannot be computed. `compare_series` gathers the
// figures at zero lag, then slides one series past the other and calls `correlation_at_shift` for
// every whole step to find the best lag.
constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();

}  // namespace

double correlation_at_shift(std::span<const double> measured, std::span<const double> reference, std::ptrdiff_t shift) {
    const std::ptrdiff_t size = static_cast<std::ptrdiff_t>(std::min(measured.size(), reference.size()));
    // Sums about the first pair's values keep the arithmetic well conditioned.
    double n = 0.0, sum_m = 0.0, sum_r = 0.0, sum_mm = 0.0, sum_rr = 0.0, sum_mr = 0.0;
    // The bounds keep both indices inside the shorter series. With 10 samples a shift of 2 pairs
    // measured[2] with reference[0] up to measured[9] with reference[7]; a shift of -2 starts at i
    // = 2, with measured[0].
    for (std::ptrdiff_t i = std::max<std::ptrdiff_t>(0, -shift); i < size && i + shift < size; ++i) {
        const double m = measured[static_cast<std::size_t>(i + shift)];
        const double r = reference[static_cast<std::size_t>(i)];
        if (std::isnan(m) || std::isnan(r)) continue;
        n += 1.0;
        sum_m += m;
        sum_r += r;
        sum_mm += m * m;
        sum_rr += r * r;
        sum_mr += m * r;
    }
    if (n < 2.0) return not_a_number;
    // These are the covariance and the variances times `n`; the factor cancels in the quotient
    // below, so it is never divided out.
    const double covariance = sum_mr - sum_m * sum_r / n;
    const double variance_m = sum_mm - sum_m * sum_m / n;
    const double variance_r = sum_rr - sum_r * sum_r / n;
    // A constant series has no variance to divide by, and rounding can even leave the difference
    // slightly below zero, which the square root would not take.
    if (variance_m <= 0.0 || variance_r <= 0.0) return not_a_number;
    return covariance / std::sqrt(variance_m * variance_r);
}

SeriesComparison compare_series(std::span<const double> measured, std::span<const double> reference, double step_s,
                                double max_lag_s) {
    SeriesComparison result;
    double squares = 0.0;
    const std::size_t size = std::min(measured.size(), reference.size());
    std::optional<std::size_t> first_pair;
    for (std::size_t i = 0; i < size; ++i) {
        if (std::isnan(measured[i]) || std::isnan(reference[i])) continue;
        squares += (measured[i] - reference[i]) * (measured[i] - reference[i]);
        ++result.samples;
        if (!first_pair) first_pair = i;
        // Compares exactly with the first valid pair, so a caller can tell which series was
        // constant when the correlation is NaN.
        result.measured_varies = result.measured_varies || measured[i] != measured[*first_pair];
        result.reference_varies = result.reference_varies || reference[i] != reference[*first_pair];
    }
    result.correlation = correlation_at_shift(measured, reference, 0);
    result.rms_difference = result.samples > 1 ? std::sqrt(squares / static_cast<double>(result.samples)) : not_a_number;
    result.best_lag_s = not_a_number;
    result.best_correlation = not_a_number;
    // A lag of 10 s at 0.25 s a sample tries 81 shifts, from -40 to 40. `step_s` must be above
    // zero.
    const std::ptrdiff_t max_shift = static_cast<std::ptrdiff_t>(std::floor(max_lag_s / step_s));
    for (std::ptrdiff_t shift = -max_shift; shift <= max_shift; ++shift) {
        const double r = correlation_at_shift(measured, reference, shift);
        // The first number found is taken whatever its sign, then only a strictly better one
        // replaces it. On a tie the earlier shift, the more negative lag, stays.
        if (!std::isnan(r) && (std::isnan(result.best_correlation) || r > result.best_correlation)) {
            result.best_correlation = r;
            result.best_lag_s = static_cast<double>(shift) * step_s;
        }
    }
    return result;
}

}  // namespace bench::folder
