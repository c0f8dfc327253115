// The plain variometer's records as the host reads them: header, the chain of
// background and needle, the needle table, the failure list and the mouse area.
#include <gtest/gtest.h>

#include <cstring>

#include "contract/host_services.h"
#include "contract/host_tokens.h"
#include "pollavar/gauge_records.h"
#include "pollavar/instrument.h"
#include "pollavar/vario_needle.h"
#include "tests/support/fake_host.h"
#include "tests/support/gauge_header_checks.h"

namespace {

using namespace pollavar;

TEST(PlainVarioRecords, HeaderNamesTheGaugeAndHoldsTheStandardRoutines) {
    test_support::expect_gauge_header(gauge_header, Linkage, "Variometer 5 m/s.", 80, &background.header);
    EXPECT_EQ(gauge_header.zero_word, 0);
    for (auto routine : {gauge_header.query, gauge_header.initialize, gauge_header.update, gauge_header.draw,
                         gauge_header.kill})
        EXPECT_NE(routine, nullptr);
    EXPECT_NE(gauge_header.install, nullptr);
    EXPECT_NE(gauge_header.generate, nullptr);
}

TEST(PlainVarioRecords, BlackTransparentBackgroundCarriesTheNeedle) {
    const ElementHeader& h = background.header;
    EXPECT_EQ(h.kind, element_static_image);
    EXPECT_EQ(h.bitmap_id, 0x1000);
    EXPECT_EQ(h.position.x, 0);
    EXPECT_EQ(h.position.y, 0);
    EXPECT_EQ(h.image_flags, 1u);
    EXPECT_EQ(h.failure_list, failures);
    EXPECT_EQ(h.gauge, &gauge_header);
    ASSERT_NE(h.next_list, nullptr);
    EXPECT_EQ(h.next_list[0], &vario_needle.header);
    EXPECT_EQ(h.next_list[1], nullptr);
}

TEST(PlainVarioRecords, NamedChainPlaceHoldsTheNeedle) {
    const test_support::ChainRecord records[] = {{chain_needle, &vario_needle.header}};
    test_support::expect_named_chain(gauge_header, chain_elements, records);
}

TEST(PlainVarioRecords, NeedleTurnsAboutItsPivotByTheThreeRowTable) {
    const ElementHeader& h = vario_needle.header;
    EXPECT_EQ(h.kind, element_needle);
    EXPECT_EQ(h.bitmap_id, 0x2000);
    EXPECT_EQ(h.position.x, 119);
    EXPECT_EQ(h.position.y, 116);
    EXPECT_EQ(h.second_point.x, 13);
    EXPECT_EQ(h.second_point.y, 13);
    EXPECT_EQ(h.image_flags, 3u);
    EXPECT_EQ(h.failure_list, failures);
    EXPECT_EQ(h.gauge, &gauge_header);
    EXPECT_EQ(h.next_list, nullptr);
    EXPECT_EQ(vario_needle.source.token, 0x01);
    EXPECT_EQ(vario_needle.update_callback, &vario_needle_cb);
    EXPECT_EQ(vario_needle.nonlinearity, vario_table);
    EXPECT_EQ(vario_needle.nonlinearity_rows, 3);
    EXPECT_EQ(vario_needle.max_turn_per_update_deg, 6.0);
    for (int word : vario_needle.host_words) EXPECT_EQ(word, 0);

    const NonlinearityPoint expected[3] = {
        {180, 173, -1280.0, 0.0}, {36, 116, 0.0, 0.0}, {180, 59, 1280.0, 0.0}};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(vario_table[row].x, expected[row].x) << "row " << row + 1;
        EXPECT_EQ(vario_table[row].y, expected[row].y) << "row " << row + 1;
        EXPECT_EQ(vario_table[row].value, expected[row].value) << "row " << row + 1;
        EXPECT_EQ(vario_table[row].degrees, 0.0) << "row " << row + 1;
    }
}

TEST(PlainVarioRecords, ScaleEndsLieEightyThreePixelsFromThePivotSymmetricAboutNineOClock) {
    const int pivot_x = vario_needle.header.position.x, pivot_y = vario_needle.header.position.y;
    for (const NonlinearityPoint& row : vario_table) {
        const int dx = row.x - pivot_x, dy = row.y - pivot_y;
        EXPECT_NEAR(dx * dx + dy * dy, 83 * 83, 83) << "value " << row.value;
    }
    EXPECT_EQ(vario_table[0].x, vario_table[2].x);
    EXPECT_EQ(vario_table[0].y - pivot_y, pivot_y - vario_table[2].y);
}

TEST(PlainVarioRecords, BothElementsShareOneFailureList) {
    const FailureEntry expected[3] = {{0x13, 1, 0}, {3, 2, 0}, {0, 0, 0}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(failures[i].key, expected[i].key) << "entry " << i;
        EXPECT_EQ(failures[i].action, expected[i].action) << "entry " << i;
        EXPECT_EQ(failures[i].reserved, 0) << "entry " << i;
    }
}

TEST(PlainVarioRecords, WholeGaugeIsOneHelpAreaWithoutClicks) {
    EXPECT_EQ(mouse_areas[0].kind, mouse_parent);
    EXPECT_EQ(mouse_areas[0].help_number, 0xA306);
    EXPECT_EQ(mouse_areas[1].kind, mouse_close_parent);
    EXPECT_EQ(mouse_areas[1].help_number, 0);
    EXPECT_EQ(mouse_areas[2].kind, mouse_end_of_list);
    for (const MouseArea& area : mouse_areas) {
        EXPECT_EQ(area.box.x, 0);
        EXPECT_EQ(area.box.y, 0);
        EXPECT_EQ(area.box.width, 0);
        EXPECT_EQ(area.box.height, 0);
        EXPECT_EQ(area.cursor, -1);
        EXPECT_EQ(area.event_mask, 0u);
        EXPECT_EQ(area.callback, nullptr);
    }
}

TEST(PlainVarioRecords, InitializeBindsTheVerticalSpeedBeforeTheElementTree) {
    test_support::FakeHost host;
    static std::size_t bound_before_tree;
    static test_support::FakeHost* the_host;
    the_host = &host;
    bound_before_tree = 99;
    ImportTable.entries[0].services->tree_initialize = [](ElementHeader* root) {
        EXPECT_EQ(root, &background.header);
        bound_before_tree = the_host->bound_tokens().size();
    };
    gauge_header.initialize();
    EXPECT_EQ(host.bound_tokens(), std::vector<std::int32_t>{contract::token::vertical_speed_256});
    EXPECT_EQ(bound_before_tree, 1u);
}

}  // namespace
