// Comparing two series: correlation, RMS difference and the best lag against
// closed forms written here.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "bench/outputs/folder/series_comparison.h"

namespace bench::folder {
namespace {

constexpr double pi = 3.14159265358979323846;

std::vector<double> sine(std::size_t count, double step_s, double period_s, double delay_s = 0.0, double offset = 0.0) {
    std::vector<double> values;
    for (std::size_t i = 0; i < count; ++i) values.push_back(offset + std::sin(2.0 * pi * (i * step_s - delay_s) / period_s));
    return values;
}

TEST(SeriesComparison, AnOffsetCopyCorrelatesFullyAndDiffersByTheOffset) {
    const std::vector<double> reference = sine(2000, 0.25, 30.0);
    const SeriesComparison same = compare_series(sine(2000, 0.25, 30.0, 0.0, 0.5), reference, 0.25, 5.0);
    EXPECT_NEAR(same.correlation, 1.0, 1e-9);
    EXPECT_NEAR(same.rms_difference, 0.5, 1e-9);
    EXPECT_DOUBLE_EQ(same.best_lag_s, 0.0);
    EXPECT_EQ(same.samples, 2000u);
}

TEST(SeriesComparison, ADelayedCopyIsFoundAtItsLag) {
    const std::vector<double> reference = sine(4000, 0.25, 40.0);
    const SeriesComparison late = compare_series(sine(4000, 0.25, 40.0, 3.0), reference, 0.25, 10.0);
    EXPECT_DOUBLE_EQ(late.best_lag_s, 3.0);
    EXPECT_NEAR(late.best_correlation, 1.0, 1e-9);
    EXPECT_NEAR(late.correlation, std::cos(2.0 * pi * 3.0 / 40.0), 1e-3);
    const SeriesComparison early = compare_series(sine(4000, 0.25, 40.0, -2.0), reference, 0.25, 10.0);
    EXPECT_DOUBLE_EQ(early.best_lag_s, -2.0);
}

TEST(SeriesComparison, GapsAreLeftOutAndAnEmptySeriesGivesNoFigures) {
    const double gap = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> measured = sine(400, 0.25, 20.0), reference = sine(400, 0.25, 20.0);
    for (std::size_t i = 0; i < 100; ++i) measured[i] = gap;   // the needle hidden at first
    const SeriesComparison compared = compare_series(measured, reference, 0.25, 2.0);
    EXPECT_EQ(compared.samples, 300u);
    EXPECT_NEAR(compared.correlation, 1.0, 1e-9);

    const SeriesComparison nothing = compare_series(std::vector<double>(10, gap), reference, 0.25, 2.0);
    EXPECT_TRUE(std::isnan(nothing.correlation));
    EXPECT_TRUE(std::isnan(nothing.rms_difference));
    EXPECT_TRUE(std::isnan(nothing.best_lag_s));
    // A flat series has no correlation with anything.
    EXPECT_TRUE(std::isnan(compare_series(std::vector<double>(400, 1.0), reference, 0.25, 2.0).correlation));
}

}  // namespace
}  // namespace bench::folder
