// How the host turns needles: table rows by their direction from the pivot,
// interpolated between rows, held at the ends, then the rate limit.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "bench/core/needle_angle.h"
#include "fartelo/gauge_records.h"

namespace {

using bench::rate_limited_deg;
using bench::table_angle_deg;

// A plain dial: 0 at nine o'clock, 10 at twelve, 20 at three, pivot (100, 100).
NonlinearityPoint quarter_dial[] = {{50, 100, 0.0, 0.0}, {100, 50, 10.0, 0.0}, {150, 100, 20.0, 0.0}};
constexpr PixelPoint quarter_pivot{100, 100};

TEST(NeedleTable, RowsInterpolatedAndHeldAtTheEnds) {
    struct Case {
        double value;
        double angle_deg;
    } const cases[] = {
        {-5.0, 180.0},   // below the first row: held there
        {0.0, 180.0},    // on a row
        {5.0, 225.0},    // between rows
        {10.0, 270.0},
        {20.0, 360.0},   // on the last row
        {99.0, 360.0},   // above it: held
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(*table_angle_deg(quarter_dial, quarter_pivot, c.value), c.angle_deg) << "value " << c.value;
    }
}

TEST(NeedleTable, NoTableMeansTheValueIsTheAngleAndNanGivesNoAngle) {
    EXPECT_EQ(*table_angle_deg({}, {0, 0}, 90.0), 90.0);
    EXPECT_FALSE(table_angle_deg(quarter_dial, quarter_pivot, std::nan("")).has_value());
}

TEST(NeedleTable, AirspeedDialRunsClockwiseIntoItsSecondTurn) {
    const auto& needle = fartelo::airspeed_needle;
    const std::span<const NonlinearityPoint> table(needle.nonlinearity, needle.nonlinearity_rows);
    const auto angles = bench::row_angles_deg(table, needle.header.position);
    EXPECT_NEAR(angles.front(), 90.0, 1e-9);  // 0 kt at six o'clock
    for (std::size_t i = 1; i < angles.size(); ++i) {
        EXPECT_GT(angles[i] - angles[i - 1], 30.0) << "row " << i + 1;
        EXPECT_LT(angles[i] - angles[i - 1], 90.0) << "row " << i + 1;
    }
    EXPECT_GT(angles.back() - angles.front(), 450.0);  // about 500 degrees in all
    // 139 kt is row 9: the needle points along row 9's direction, a turn later.
    const double row9_deg = std::atan2(137 - 121, 64 - 119) * 180.0 / M_PI + 360.0;
    EXPECT_NEAR(*table_angle_deg(table, needle.header.position, 139.0), row9_deg, 1e-9);
}

// A row exactly opposite the one before may be reached either way round: the
// table's other steps decide, and a lone half turn goes clockwise as dials rise.
TEST(NeedleTable, HalfTurnBetweenRowsFollowsTheWayTheTableTurns) {
    constexpr PixelPoint pivot{100, 100};
    const NonlinearityPoint east{110, 100, 0.0, 0.0}, south{100, 110, 1.0, 0.0}, west{90, 100, 2.0, 0.0},
        north{100, 90, 3.0, 0.0};
    const auto rows = [](std::initializer_list<NonlinearityPoint> points) {
        std::vector<NonlinearityPoint> table(points);
        for (std::size_t i = 0; i < table.size(); ++i) table[i].value = static_cast<double>(i);
        return table;
    };
    struct Case {
        const char* table;
        std::vector<NonlinearityPoint> rows;
        std::vector<double> angles_deg;
    };
    const Case cases[] = {
        {"three to nine o'clock alone: clockwise", rows({east, west}), {0.0, 180.0}},
        {"six to twelve o'clock alone: clockwise", rows({south, north}), {90.0, 270.0}},
        {"a clockwise table", rows({north, east, west}), {-90.0, 0.0, 180.0}},
        {"an anticlockwise table", rows({east, north, south}), {0.0, -90.0, -270.0}},
        {"a half turn first, an anticlockwise step after it", rows({east, west, south}), {0.0, -180.0, -270.0}},
    };
    for (const Case& c : cases) {
        const std::vector<double> angles = bench::row_angles_deg(c.rows, pivot);
        ASSERT_EQ(angles.size(), c.angles_deg.size()) << c.table;
        for (std::size_t i = 0; i < angles.size(); ++i) EXPECT_NEAR(angles[i], c.angles_deg[i], 1e-9) << c.table << ", row " << i;
        // The needle halfway through the half turn points the same way round.
        const double halfway = *table_angle_deg(c.rows, pivot, 0.5);
        EXPECT_NEAR(halfway, (c.angles_deg[0] + c.angles_deg[1]) / 2.0, 1e-9) << c.table;
    }
}

TEST(NeedleRateLimit, TurnsAtMostTheLimitPerUpdate) {
    EXPECT_EQ(rate_limited_deg(100.0, 150.0, 10.0), 110.0);
    EXPECT_EQ(rate_limited_deg(100.0, 50.0, 10.0), 90.0);
    EXPECT_EQ(rate_limited_deg(100.0, 104.0, 10.0), 104.0);
    EXPECT_EQ(rate_limited_deg(100.0, 500.0, 0.0), 500.0);  // no limit
}

}  // namespace
