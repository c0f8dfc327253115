// The panel lays its gauges out at their real relative sizes and maps a point
// of the window or picture back to a gauge's background pixel.
#include <gtest/gtest.h>

#include <vector>

#include "bench/render/panel_layout.h"

namespace {

using bench::GaugeSize;
using bench::PanelLayout;
using bench::PanelPlacement;

// An 80 mm gauge drawn small, a 60 mm gauge drawn large, and a tall 80 mm unit
// (the largest bitmap), as the electronic variometer, airspeed and altimeter are.
const std::vector<GaugeSize> gauges{{200, 210, 80}, {300, 300, 60}, {320, 720, 80}};
// The expected numbers below show the first value as the margin around the whole panel and the
// second as the gap between neighbouring gauges.
const bench::PanelSpacing spacing{10.0, 5.0};

TEST(PanelLayout, DrawsEachGaugeAtItsNominalSizeWithTheLargestAtItsBitmapSize) {
    const PanelLayout layout(gauges, spacing);
    ASSERT_EQ(layout.slots().size(), 3u);
    // 320 px over 80 mm gives 4 px per mm. The other two bitmaps would give 200 / 80 = 2.5 and 300
    // / 60 = 5, so the scale comes from the tall unit and not from the finest bitmap. That unit
    // has the greatest width, height and area, so this test does not tell which of them selects
    // it.
    EXPECT_DOUBLE_EQ(layout.px_per_mm(), 4.0);
    EXPECT_DOUBLE_EQ(layout.slots()[2].width, 320.0);
    EXPECT_DOUBLE_EQ(layout.slots()[0].width, 320.0) << "80 mm as wide as the other 80 mm gauge";
    // The 200 px bitmap is enlarged to 320 px, a factor of 1.6, and 210 * 1.6 = 336.
    EXPECT_DOUBLE_EQ(layout.slots()[0].height, 336.0) << "aspect of its bitmap kept";
    EXPECT_DOUBLE_EQ(layout.slots()[1].width, 240.0) << "60 mm three quarters of 80 mm, though its bitmap is larger";
    // In a row, centred in its height.
    EXPECT_DOUBLE_EQ(layout.slots()[0].x, 10.0);
    EXPECT_DOUBLE_EQ(layout.slots()[1].x, 10.0 + 320.0 + 5.0);
    EXPECT_DOUBLE_EQ(layout.slots()[2].y, 10.0);
    // The tallest gauge sets the row's height of 720, which leaves 240 px above and below this
    // one: y = 250.
    EXPECT_DOUBLE_EQ(layout.slots()[1].y, 10.0 + (720.0 - 240.0) / 2.0);
    EXPECT_DOUBLE_EQ(layout.width(), 10.0 + 320.0 + 5.0 + 240.0 + 5.0 + 320.0 + 10.0);
    EXPECT_DOUBLE_EQ(layout.height(), 740.0);
}

TEST(PanelLayout, StandsTheGaugesInAColumnCentredInItsWidth) {
    const PanelLayout layout(gauges, spacing, bench::PanelArrangement::column);
    ASSERT_EQ(layout.slots().size(), 3u);
    EXPECT_DOUBLE_EQ(layout.slots()[1].width, 240.0) << "the same sizes as in a row";
    EXPECT_DOUBLE_EQ(layout.slots()[0].y, 10.0);
    // Each y adds the drawn heights of the gauges before it, not their bitmap heights: 351 for the
    // second and 596 for the third.
    EXPECT_DOUBLE_EQ(layout.slots()[1].y, 10.0 + 336.0 + 5.0);
    EXPECT_DOUBLE_EQ(layout.slots()[2].y, 10.0 + 336.0 + 5.0 + 240.0 + 5.0);
    EXPECT_DOUBLE_EQ(layout.slots()[0].x, 10.0);
    EXPECT_DOUBLE_EQ(layout.slots()[1].x, 10.0 + (320.0 - 240.0) / 2.0);
    EXPECT_DOUBLE_EQ(layout.width(), 340.0);
    EXPECT_DOUBLE_EQ(layout.height(), 10.0 + 336.0 + 5.0 + 240.0 + 5.0 + 720.0 + 10.0);
}

TEST(PanelLayout, StandsTheGaugesInRowsOfAGridEachRowCentred) {
    // Two columns put gauges 0 and 1 in the first row and gauge 2 alone in the second. Row heights
    // are taken row by row, 336 and then 720, so the tall unit does not stretch the first row.
    const PanelLayout layout(gauges, spacing, bench::PanelArrangement::grid, 2);
    ASSERT_EQ(layout.slots().size(), 3u);
    EXPECT_DOUBLE_EQ(layout.slots()[0].x, 10.0);
    EXPECT_DOUBLE_EQ(layout.slots()[1].x, 10.0 + 320.0 + 5.0);
    EXPECT_DOUBLE_EQ(layout.slots()[1].y, 10.0 + (336.0 - 240.0) / 2.0) << "centred in its row's height";
    EXPECT_DOUBLE_EQ(layout.slots()[2].y, 10.0 + 336.0 + 5.0);
    // The first row is the widest, 320 + 5 + 240 = 565, and the last row is centred against it: x
    // = 132.5.
    EXPECT_DOUBLE_EQ(layout.slots()[2].x, 10.0 + (565.0 - 320.0) / 2.0) << "the short last row centred";
    EXPECT_DOUBLE_EQ(layout.width(), 585.0);
    EXPECT_DOUBLE_EQ(layout.height(), 10.0 + 336.0 + 5.0 + 720.0 + 10.0);
    // Three columns hold all three gauges, so the grid must come out the same size as the default
    // row.
    const PanelLayout one_row(gauges, spacing, bench::PanelArrangement::grid, 3);
    const PanelLayout row(gauges, spacing);
    EXPECT_DOUBLE_EQ(one_row.width(), row.width());
    EXPECT_DOUBLE_EQ(one_row.height(), row.height());
    // A grid without columns can place nothing, so it is refused when constructed.
    EXPECT_THROW(PanelLayout(gauges, spacing, bench::PanelArrangement::grid, 0), std::invalid_argument);
}

TEST(PanelLayout, AGaugeWithoutNominalSizeKeepsItsBitmapSize) {
    // A nominal size of 0 stands for none; there is then no size in mm to scale from.
    const std::vector<GaugeSize> unsized{{50, 40, 0}};
    const PanelLayout layout(unsized, spacing);
    EXPECT_DOUBLE_EQ(layout.slots()[0].width, 50.0);
    EXPECT_DOUBLE_EQ(layout.slots()[0].height, 40.0);
}

TEST(PanelPlacement, ScalesTheWholePanelAndMapsPointsToBackgroundPixels) {
    const PanelLayout layout(gauges, spacing);
    for (const double scale : {1.0, 2.0, 0.25}) {
        // The size is in whole pixels, so the scale found again from it is only close: 910 x 740
        // at 0.25 would be 227.5 x 185. This is why the checks below use tolerances.
        const bench::PixelRect size = layout.size_at(scale);
        const PanelPlacement placement(layout, size.width, size.height);
        EXPECT_NEAR(placement.scale(), scale, 0.01) << scale;
        const bench::PixelRect tall = placement.gauge_rect(2);
        EXPECT_NEAR(tall.width, 320 * scale, 1.0) << scale;
        // The centre of the rectangle is the centre of the background.
        const auto centre = placement.gauge_at(tall.x + tall.width / 2.0, tall.y + tall.height / 2.0);
        ASSERT_TRUE(centre) << scale;
        EXPECT_EQ(centre->gauge, 2u);
        // One picture pixel spans 1 / scale background pixels, four of them at 0.25, so the
        // tolerance grows as the picture shrinks.
        EXPECT_NEAR(centre->x, 160, 1.0 / scale + 1.0) << scale;
        EXPECT_NEAR(centre->y, 360, 1.0 / scale + 1.0) << scale;
        // The corners are the background's first and last pixels.
        const auto first = placement.gauge_at(tall.x, tall.y);
        // Just inside the far edge: the edge itself corresponds to column 320 and row 720, one
        // past the last pixel.
        const auto last = placement.gauge_at(tall.x + tall.width - 0.01, tall.y + tall.height - 0.01);
        ASSERT_TRUE(first && last) << scale;
        EXPECT_EQ(first->x, 0);
        EXPECT_EQ(first->y, 0);
        EXPECT_EQ(last->x, 319);
        EXPECT_EQ(last->y, 719);
        // The panel between the gauges is no gauge.
        EXPECT_FALSE(placement.gauge_at(1.0, 1.0)) << scale;
        // At scale 0.25 the 5 px gap is only 1.25 px wide, so one pixel to the left is still in
        // the gap and not on the neighbouring gauge.
        EXPECT_FALSE(placement.gauge_at(tall.x - 1.0, tall.y + tall.height / 2.0)) << scale;
    }
}

TEST(PanelPlacement, KeepsTheAspectInAWindowOfAnyShapeAndCentresThePanel) {
    const PanelLayout layout(gauges, spacing);
    // The window is 2730 x 740 for a panel of 910 x 740: the height allows a scale of 1, the width
    // would allow 3, and the smaller one counts. The spare 1820 px are split evenly, which puts
    // the first gauge near x = 920.
    const int wide = static_cast<int>(layout.width() * 3.0), high = static_cast<int>(layout.height());
    const PanelPlacement placement(layout, wide, high);
    EXPECT_NEAR(placement.scale(), 1.0, 1e-9) << "limited by the height";
    const bench::PixelRect first = placement.gauge_rect(0);
    EXPECT_NEAR(first.x, (wide - layout.width()) / 2.0 + 10.0, 1.0) << "centred across";
}

TEST(PanelLayout, RefusesScalesThatGiveNoPicture) {
    const PanelLayout layout(gauges, spacing);
    // Zero and negative scales leave no area, and 1e9 would ask for a width of 9.1e11 px, more
    // than a 32-bit int holds.
    for (const double scale : {0.0, -1.0, 1e9}) EXPECT_THROW(layout.size_at(scale), std::invalid_argument) << scale;
}

}  // namespace
