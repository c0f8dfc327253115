// The airspeed indicator: its clamp at the end of the scale and its records,
// as the host reads them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "bench/core/gauge_module.h"
#include "bench/core/module_resources.h"
#include "contract/host_tokens.h"
#include "fartelo/airspeed_needle.h"
#include "fartelo/gauge_records.h"
#include "fartelo/instrument.h"
#include "tests/support/gauge_header_checks.h"

namespace {

double needle_for(double airspeed_kt) {
    SimVar source{contract::token::airspeed_kt, 0, {airspeed_kt}};
    return fartelo::airspeed_needle_cb(&source);
}

TEST(AirspeedIndicator, HoldsTheNeedleAtTheEndOfTheScaleOnly) {
    struct Case {
        double airspeed_kt;
        double shown;
    } const cases[] = {
        {0.0, 0.0}, {-5.0, -5.0}, {150.0, 150.0}, {166.9, 166.9}, {167.0, 167.0}, {200.0, 167.0},
    };
    for (const Case& c : cases) EXPECT_EQ(needle_for(c.airspeed_kt), c.shown) << c.airspeed_kt << " kt";
    EXPECT_TRUE(std::isnan(needle_for(std::nan(""))));
}

TEST(AirspeedIndicatorRecords, HeaderAndChain) {
    const GaugeHeader& header = fartelo::gauge_header;
    EXPECT_EQ(header.version, 0x262u);
    EXPECT_STREQ(header.name, "Luchtsnelheidsmeter (300 km/u)");
    EXPECT_EQ(header.size_mm, 80);
    ASSERT_EQ(header.root_list[0], &fartelo::background.header);
    EXPECT_EQ(header.root_list[1], nullptr);

    const ElementHeader& background = fartelo::background.header;
    EXPECT_EQ(background.kind, element_static_image);
    EXPECT_EQ(background.bitmap_id, 0x1000);
    EXPECT_EQ(background.image_flags, 1u);
    EXPECT_EQ(background.failure_list, nullptr);
    ASSERT_EQ(background.next_list[0], &fartelo::airspeed_needle.header);
    EXPECT_EQ(background.next_list[1], nullptr);

    const NeedleElement& needle = fartelo::airspeed_needle;
    EXPECT_EQ(needle.header.kind, element_needle);
    EXPECT_EQ(needle.header.bitmap_id, 0x2000);
    EXPECT_EQ(needle.header.position.x, 119);
    EXPECT_EQ(needle.header.position.y, 121);
    EXPECT_EQ(needle.header.second_point.x, 12);
    EXPECT_EQ(needle.header.second_point.y, 12);
    EXPECT_EQ(needle.header.image_flags, 3u);
    EXPECT_EQ(needle.header.next_list, nullptr);
    EXPECT_EQ(needle.source.token, 0x3D);
    EXPECT_EQ(needle.update_callback, fartelo::airspeed_needle_cb);
    EXPECT_EQ(needle.max_turn_per_update_deg, 10.0);
    ASSERT_EQ(needle.nonlinearity_rows, 10);
}

TEST(AirspeedIndicatorRecords, NamedChainPlaceHoldsTheNeedle) {
    const test_support::ChainRecord records[] = {{fartelo::chain_airspeed_needle, &fartelo::airspeed_needle.header}};
    test_support::expect_named_chain(fartelo::gauge_header, fartelo::chain_elements, records);
}

TEST(AirspeedIndicatorRecords, NeedleTableRows) {
    const NonlinearityPoint expected[] = {
        {119, 209, 0, 0}, {72, 194, 22, 0}, {35, 144, 33, 0}, {51, 68, 44, 0},   {115, 35, 55, 0},
        {174, 58, 67, 0}, {191, 132, 83, 0}, {132, 179, 111, 0}, {64, 137, 139, 0}, {83, 78, 167, 0},
    };
    for (int row = 0; row < 10; ++row) {
        const NonlinearityPoint& p = fartelo::airspeed_needle.nonlinearity[row];
        EXPECT_EQ(p.x, expected[row].x) << "row " << row + 1;
        EXPECT_EQ(p.y, expected[row].y) << "row " << row + 1;
        EXPECT_EQ(p.value, expected[row].value) << "row " << row + 1;
        EXPECT_EQ(p.degrees, 0.0) << "row " << row + 1;
    }
}

TEST(AirspeedIndicatorRecords, OneParentAreaWithItsHelpAndNoChildren) {
    const MouseArea* areas = fartelo::mouse_areas;
    EXPECT_EQ(areas[0].kind, mouse_parent);
    EXPECT_EQ(areas[0].box.width, 0);
    EXPECT_EQ(areas[0].cursor, -1);
    EXPECT_EQ(areas[0].help_number, 0xA302);
    EXPECT_EQ(areas[1].kind, mouse_close_parent);
    EXPECT_EQ(areas[2].kind, mouse_end_of_list);
}

TEST(AirspeedIndicatorRecords, ModuleCarriesItsBitmaps) {
    const auto bitmaps = bench::read_module_bitmaps(bench::GaugeModule::locate("fartelo"));
    ASSERT_EQ(bitmaps.all().size(), 2u);
    const bench::Bitmap* background = bitmaps.find(0x1000);
    const bench::Bitmap* needle = bitmaps.find(0x2000);
    ASSERT_NE(background, nullptr);
    ASSERT_NE(needle, nullptr);
    EXPECT_EQ(background->width, 238);
    EXPECT_EQ(background->height, 242);
    EXPECT_EQ(needle->width, 98);
    EXPECT_EQ(needle->height, 25);
    for (int y = 0; y < background->height; ++y)
        for (int x = 0; x < background->width; ++x)
            ASSERT_TRUE(background->at(x, y).is_pure_black()) << "background pixel (" << x << ", " << y << ")";
    EXPECT_FALSE(needle->at(12, 12).is_pure_black());  // the hub at the pivot
    EXPECT_FALSE(needle->at(90, 12).is_pure_black());  // the pointer near its tip
    EXPECT_TRUE(needle->at(97, 0).is_pure_black());    // black around it
}

}  // namespace
