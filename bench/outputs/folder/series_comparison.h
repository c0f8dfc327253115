// How closely one time series follows another: the correlation and the RMS
// difference at zero lag, and the lag at which the correlation is best. The
// variometer's needle is measured against the logger's vario this way.
#pragma once

#include <cstddef>
#include <span>

namespace bench::folder {

struct SeriesComparison {
    std::size_t samples = 0;          // pairs compared at zero lag
    double correlation = 0.0;         // Pearson, at zero lag
    double rms_difference = 0.0;      // in the series' unit, at zero lag
    double best_lag_s = 0.0;          // positive: `measured` follows `reference` this much later
    double best_correlation = 0.0;    // at that lag
    bool measured_varies = false;     // over the pairs compared: without a change there is no correlation
    bool reference_varies = false;
};

// `measured` and `reference` hold samples `step_s` apart, side by side; a NaN
// in either leaves that pair out. Lags are tried in whole steps up to
// `max_lag_s` either way. Without two pairs to compare, every figure is NaN.
SeriesComparison compare_series(std::span<const double> measured, std::span<const double> reference, double step_s,
                                double max_lag_s);

// The correlation of `measured[i + shift]` with `reference[i]` over the pairs where both are numbers; NaN without two.
double correlation_at_shift(std::span<const double> measured, std::span<const double> reference, std::ptrdiff_t shift);

}  // namespace bench::folder
