// The altimeter's records as the host reads them: header, the chain of face,
// subscale sprite and two needles, and the mouse areas of the face and knob.
#include <gtest/gtest.h>

#include <vector>

#include "altrimo/altitude_needles.h"
#include "altrimo/gauge_records.h"
#include "altrimo/instrument.h"
#include "altrimo/setting_knob.h"
#include "altrimo/subscale.h"
#include "contract/host_services.h"
#include "contract/host_tokens.h"
#include "tests/support/fake_host.h"
#include "tests/support/gauge_header_checks.h"

namespace {

using namespace altrimo;

constexpr PixelSize face_size{319, 322};

TEST(AltimeterRecords, HeaderNamesTheGaugeAndHoldsTheStandardRoutines) {
    test_support::expect_gauge_header(gauge_header, Linkage, "Hoogtemeter", 60, &background.header);
    EXPECT_EQ(gauge_header.zero_word, 0);
    for (auto routine : {gauge_header.query, gauge_header.initialize, gauge_header.update, gauge_header.draw,
                         gauge_header.kill})
        EXPECT_NE(routine, nullptr);
    EXPECT_NE(gauge_header.install, nullptr);
    EXPECT_NE(gauge_header.generate, nullptr);
}

TEST(AltimeterRecords, ChainRunsFaceSubscaleShortNeedleLongNeedle) {
    const ElementHeader* chain[] = {&background.header, &subscale.header, &km_needle.header,
                                    &hundreds_needle.header};
    struct Expected {
        std::int32_t kind, bitmap_id, x, y, second_x, second_y;
        std::uint32_t flags;
    };
    const Expected expected[] = {
        {element_static_image, 0x1000, 0, 0, 0, 0, 3},
        {element_sprite, 0x2000, 0, 0, 157, 157, 1},
        {element_needle, 0x3000, 158, 155, 54, 12, 3},
        {element_needle, 0x4000, 158, 155, 54, 12, 3},
    };
    for (int i = 0; i < 4; ++i) {
        const ElementHeader& h = *chain[i];
        const Expected& e = expected[i];
        EXPECT_EQ(h.kind, e.kind) << "element " << i + 1;
        EXPECT_EQ(h.bitmap_id, e.bitmap_id) << "element " << i + 1;
        EXPECT_EQ(h.position.x, e.x) << "element " << i + 1;
        EXPECT_EQ(h.position.y, e.y) << "element " << i + 1;
        EXPECT_EQ(h.second_point.x, e.second_x) << "element " << i + 1;
        EXPECT_EQ(h.second_point.y, e.second_y) << "element " << i + 1;
        EXPECT_EQ(h.image_flags, e.flags) << "element " << i + 1;
        EXPECT_EQ(h.failure_list, nullptr) << "element " << i + 1;
        EXPECT_EQ(h.gauge, &gauge_header) << "element " << i + 1;
        if (i < 3) {
            ASSERT_NE(h.next_list, nullptr) << "element " << i + 1;
            EXPECT_EQ(h.next_list[0], chain[i + 1]) << "element " << i + 1;
            EXPECT_EQ(h.next_list[1], nullptr) << "element " << i + 1;
        } else {
            EXPECT_EQ(h.next_list, nullptr) << "the long needle lies on top";
        }
    }
}

TEST(AltimeterRecords, NamedChainPlacesHoldTheirElements) {
    const test_support::ChainRecord records[] = {
        {chain_subscale, &subscale.header},
        {chain_km_needle, &km_needle.header},
        {chain_hundreds_needle, &hundreds_needle.header},
    };
    test_support::expect_named_chain(gauge_header, chain_elements, records);
}

TEST(AltimeterRecords, SubscaleTurnsOnlyByThePressureSetting) {
    for (const SpriteChannel* unused : {&subscale.x_shift, &subscale.y_shift}) {
        EXPECT_EQ(unused->source.token, 0);
        EXPECT_EQ(unused->update_callback, nullptr);
        EXPECT_EQ(unused->scale, 0.0);
    }
    EXPECT_EQ(subscale.rotation.source.token, 0x4b);
    EXPECT_EQ(subscale.rotation.update_callback, &subscale_cb);
    EXPECT_EQ(subscale.rotation.scale, 1.0);
    EXPECT_EQ(subscale.texture_scale_x, 1.0f);
    EXPECT_EQ(subscale.texture_scale_y, 1.0f);
}

TEST(AltimeterRecords, NeedlesTakeTheAltitudeWithoutTableOrRateLimit) {
    const NeedleElement* needles[] = {&km_needle, &hundreds_needle};
    const UpdateCallback callbacks[] = {&km_needle_cb, &hundreds_needle_cb};
    for (int i = 0; i < 2; ++i) {
        const NeedleElement& needle = *needles[i];
        EXPECT_EQ(needle.source.token, 0x4a) << "needle " << i;
        EXPECT_EQ(needle.update_callback, callbacks[i]) << "needle " << i;
        EXPECT_EQ(needle.nonlinearity, nullptr) << "needle " << i;
        EXPECT_EQ(needle.nonlinearity_rows, 0) << "needle " << i;
        EXPECT_EQ(needle.max_turn_per_update_deg, 0.0) << "needle " << i;
        const std::vector<std::int32_t> words(needle.host_words, needle.host_words + 5);
        EXPECT_EQ(words, (std::vector<std::int32_t>{0, 0, 0, 12, 155})) << "needle " << i;
    }
}

TEST(AltimeterRecords, FaceGivesHelpAndTheKnobSplitsIntoRepeatingHalves) {
    struct Expected {
        std::int32_t kind;
        PixelBox box;
        std::int32_t cursor, help;
        std::uint32_t mask;
        MouseCallback callback;
    };
    const Expected expected[7] = {
        {mouse_parent, {0, 0, 0, 0}, -1, 0xa001, 0, nullptr},
        {mouse_close_parent, {0, 0, 0, 0}, -1, 0, 0, nullptr},
        {mouse_parent, {0, 242, 80, 80}, -1, 0xa034, 0, nullptr},
        {mouse_child, {40, 0, 40, 80}, 1, 0, 0x20200000, &pressure_up},
        {mouse_child, {0, 0, 40, 80}, 2, 0, 0x20200000, &pressure_down},
        {mouse_close_parent, {0, 0, 0, 0}, -1, 0, 0, nullptr},
        {mouse_end_of_list, {0, 0, 0, 0}, -1, 0, 0, nullptr},
    };
    for (int i = 0; i < 7; ++i) {
        const MouseArea& area = mouse_areas[i];
        EXPECT_EQ(area.kind, expected[i].kind) << "entry " << i + 1;
        EXPECT_EQ(area.box.x, expected[i].box.x) << "entry " << i + 1;
        EXPECT_EQ(area.box.y, expected[i].box.y) << "entry " << i + 1;
        EXPECT_EQ(area.box.width, expected[i].box.width) << "entry " << i + 1;
        EXPECT_EQ(area.box.height, expected[i].box.height) << "entry " << i + 1;
        EXPECT_EQ(area.cursor, expected[i].cursor) << "entry " << i + 1;
        EXPECT_EQ(area.help_number, expected[i].help) << "entry " << i + 1;
        EXPECT_EQ(area.event_mask, expected[i].mask) << "entry " << i + 1;
        EXPECT_EQ(area.callback, expected[i].callback) << "entry " << i + 1;
        EXPECT_EQ(area.reserved_a, 0) << "entry " << i + 1;
        EXPECT_EQ(area.reserved_b, 0) << "entry " << i + 1;
    }
}

// The child area under a click on the face, found as a host walks the list:
// parents on the face (an all-zero box is the whole face), children inside them.
MouseCallback callback_at(PixelPoint click) {
    auto contains = [](PixelBox box, int x, int y) {
        return x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height;
    };
    PixelBox parent{};
    for (const MouseArea* area = mouse_areas; area->kind != mouse_end_of_list; ++area) {
        if (area->kind == mouse_parent) {
            const bool whole_face = area->box.width == 0 && area->box.height == 0;
            parent = whole_face ? PixelBox{0, 0, face_size.width, face_size.height} : area->box;
        } else if (area->kind == mouse_child && contains(parent, click.x, click.y) &&
                   contains(area->box, click.x - parent.x, click.y - parent.y)) {
            return area->callback;
        }
    }
    return nullptr;
}

TEST(AltimeterRecords, ClicksOnTheKnobsRightHalfRaiseAndOnItsLeftHalfLowerTheSetting) {
    EXPECT_EQ(callback_at({60, 280}), &pressure_up);
    EXPECT_EQ(callback_at({20, 280}), &pressure_down);
    EXPECT_EQ(callback_at({40, 242}), &pressure_up);
    EXPECT_EQ(callback_at({39, 321}), &pressure_down);
    EXPECT_EQ(callback_at({150, 150}), nullptr);
    EXPECT_EQ(callback_at({80, 280}), nullptr);
    EXPECT_EQ(callback_at({20, 241}), nullptr);
}

TEST(AltimeterRecords, InitializeBindsTheUnitsSettingBeforeTheElementTree) {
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
    EXPECT_EQ(host.bound_tokens(), std::vector<std::int32_t>{contract::token::units});
    EXPECT_EQ(bound_before_tree, 1u);
}

}  // namespace
