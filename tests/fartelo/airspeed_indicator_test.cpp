// The airspeed indicator: its clamp at the end of the scale, where the host
// turns its needle over the dial, and its records as the host reads them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <span>

#include "bench/core/gauge_module.h"
#include "bench/core/module_resources.h"
#include "bench/core/needle_angle.h"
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

// Where the host turns the needle for an airspeed, through the needle's own
// table and pivot: degrees turned clockwise from six o'clock, the needle's
// rest, 30 degrees an hour of the clock face.
double turned_from_rest_deg(double airspeed_kt) {
    const NeedleElement& needle = fartelo::airspeed_needle;
    const std::span<const NonlinearityPoint> table(needle.nonlinearity, static_cast<std::size_t>(needle.nonlinearity_rows));
    const std::optional<double> angle = bench::table_angle_deg(table, needle.header.position, needle_for(airspeed_kt));
    EXPECT_TRUE(angle) << airspeed_kt << " kt";
    constexpr double six_o_clock_deg = 90.0;   // the host's angles run clockwise from three o'clock
    return angle.value_or(0.0) - six_o_clock_deg;
}

constexpr double hour_deg = 30.0;
constexpr double turn_deg = 360.0;

TEST(AirspeedIndicator, NeedleStandsWhereTheDialSaysAcrossBothTurns) {
    struct Case {
        double airspeed_kt;
        double low_deg, high_deg;   // turned from six o'clock
        const char* where;
    } const cases[] = {
        {-5.0, -1.0, 1.0, "below the scale: held at six o'clock"},
        {0.0, -1.0, 1.0, "six o'clock"},
        {55.0, 6 * hour_deg - 5.0, 6 * hour_deg + 5.0, "twelve o'clock"},
        {83.0, 9 * hour_deg, 9 * hour_deg + 15.0, "just past three o'clock"},
        {139.0, turn_deg + 2.5 * hour_deg - 5.0, turn_deg + 2.5 * hour_deg + 5.0, "second turn, about half past eight"},
        {167.0, turn_deg + 4 * hour_deg, turn_deg + 5 * hour_deg, "end of scale, between ten and eleven o'clock"},
    };
    for (const Case& c : cases) {
        const double turned = turned_from_rest_deg(c.airspeed_kt);
        EXPECT_GE(turned, c.low_deg) << c.airspeed_kt << " kt, " << c.where;
        EXPECT_LE(turned, c.high_deg) << c.airspeed_kt << " kt, " << c.where;
    }
    // Between rows on the second turn, and held at the end of the scale above it.
    EXPECT_GT(turned_from_rest_deg(150.0), turned_from_rest_deg(139.0));
    EXPECT_LT(turned_from_rest_deg(150.0), turned_from_rest_deg(167.0));
    EXPECT_EQ(turned_from_rest_deg(200.0), turned_from_rest_deg(167.0));
}

TEST(AirspeedIndicator, NeedleNeverTurnsBackAsTheAirspeedRises) {
    double before = turned_from_rest_deg(0.0);
    for (double kt = 0.5; kt <= fartelo::scale_end_kt; kt += 0.5) {
        const double turned = turned_from_rest_deg(kt);
        ASSERT_GT(turned, before) << kt << " kt";
        before = turned;
    }
}

// The second turn runs on an inner circle, where the dial's second row of
// figures stands: seen from the pivot, the table's points of the first turn
// lie 84 to 88 pixels out and those of the second 56 to 59, to the nearest pixel.
TEST(AirspeedIndicatorRecords, SecondTurnOfTheScaleLiesOnAnInnerCircle) {
    const NeedleElement& needle = fartelo::airspeed_needle;
    for (int row = 0; row < needle.nonlinearity_rows; ++row) {
        const NonlinearityPoint& point = needle.nonlinearity[row];
        const long radius_px =
            std::lround(std::hypot(point.x - needle.header.position.x, point.y - needle.header.position.y));
        const double turned = turned_from_rest_deg(point.value);
        if (turned > turn_deg) {
            EXPECT_GE(radius_px, 56) << point.value << " kt";
            EXPECT_LE(radius_px, 59) << point.value << " kt";
        } else if (turned <= 9 * hour_deg) {   // up to three o'clock
            EXPECT_GE(radius_px, 84) << point.value << " kt";
            EXPECT_LE(radius_px, 88) << point.value << " kt";
        }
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
