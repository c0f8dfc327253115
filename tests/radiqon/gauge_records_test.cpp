// The radio's description records: header, element chain, display fields and
// mouse areas as the host reads them, and the install and initialize routines.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "contract/host_services.h"
#include "contract/module_linkage.h"
#include "radiqon/com_events.h"
#include "radiqon/frequency_display.h"
#include "radiqon/gauge_records.h"
#include "radiqon/instrument.h"
#include "radiqon/knob_state.h"
#include "tests/radiqon/radio_fixture.h"
#include "tests/support/gauge_header_checks.h"

namespace radiqon_test {
namespace {

using namespace radiqon;

TEST(RadioRecords, HeaderNamesTheGaugeAndLinkageListsItAlone) {
    test_support::expect_gauge_header(gauge_header, Linkage, "Orvasko KRT 71G", 60, &background.header);
}

struct ChainRow {
    const char* role;
    std::int32_t kind;
    std::int32_t bitmap_id;
    PixelPoint position;
    PixelPoint second_point;
    std::uint32_t image_flags;
    UpdateCallback callback;  // needles and the string
};

TEST(RadioRecords, ElementChainFromTheFaceUp) {
    const ChainRow rows[] = {
        {"background", element_static_image, 0x1000, {0, 0}, {0, 0}, 1, nullptr},
        {"volume knob", element_needle, 0x2000, {36, 88}, {24, 24}, 3, volume_knob_cb},
        {"channel knob", element_needle, 0x2000, {195, 88}, {24, 24}, 3, channel_knob_cb},
        {"outer ring mark", element_needle, 0x3000, {114, 178}, {48, 48}, 3, mhz_ring_cb},
        {"inner knob mark", element_needle, 0x4000, {114, 178}, {48, 48}, 3, khz_knob_cb},
        {"frequency display", element_string, -1, {75, 70}, {0, 0}, 2, frequency_text_cb},
    };
    const ElementHeader* element = &background.header;
    for (const ChainRow& row : rows) {
        SCOPED_TRACE(row.role);
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->kind, row.kind);
        EXPECT_EQ(element->bitmap_id, row.bitmap_id);
        EXPECT_EQ(element->position.x, row.position.x);
        EXPECT_EQ(element->position.y, row.position.y);
        EXPECT_EQ(element->second_point.x, row.second_point.x);
        EXPECT_EQ(element->second_point.y, row.second_point.y);
        EXPECT_EQ(element->image_flags, row.image_flags);
        EXPECT_EQ(element->gauge, &gauge_header);
        EXPECT_EQ(element->special_flags, 0u);
        EXPECT_EQ(element->failure_list != nullptr, element == &background.header);
        if (row.kind == element_needle) {
            const auto* needle = reinterpret_cast<const NeedleElement*>(element);
            EXPECT_EQ(needle->source.token, 0);
            EXPECT_EQ(needle->update_callback, row.callback);
            EXPECT_EQ(needle->nonlinearity, nullptr);
            EXPECT_EQ(needle->nonlinearity_rows, 0);
            EXPECT_EQ(needle->max_turn_per_update_deg, 0.0);
        }
        if (row.kind == element_string) {
            EXPECT_EQ(reinterpret_cast<const StringElement*>(element)->update_callback, row.callback);
        }
        if (element->next_list == nullptr) {
            element = nullptr;
            break;
        }
        EXPECT_EQ(element->next_list[1], nullptr) << "one element per next list";
        element = element->next_list[0];
    }
    EXPECT_EQ(element, nullptr) << "the display is the last element";
}

TEST(RadioRecords, NamedChainPlacesHoldTheirElements) {
    const test_support::ChainRecord records[] = {
        {chain_volume_knob, &volume_knob.header},     {chain_channel_knob, &channel_knob.header},
        {chain_mhz_ring, &mhz_ring_mark.header},      {chain_fraction_knob, &khz_knob_mark.header},
        {chain_frequency, &display_string.header},
    };
    test_support::expect_named_chain(gauge_header, chain_elements, records);
}

TEST(RadioRecords, FaceCarriesTheRadioFailure) {
    ASSERT_EQ(background.header.failure_list, background_failures);
    EXPECT_EQ(background_failures[0].key, 9);
    EXPECT_EQ(background_failures[0].action, 0);
    EXPECT_EQ(background_failures[0].reserved, 0);
    EXPECT_EQ(background_failures[1].key, 0);
    EXPECT_EQ(background_failures[1].action, 0);
    EXPECT_EQ(background_failures[1].reserved, 0);
}

TEST(RadioRecords, DisplayIsSixGreenCharactersCentredInItsWindow) {
    const StringElement& display = display_string;
    EXPECT_EQ(display.sources[0].token, 0x01);
    EXPECT_EQ(display.sources[1].token, 0);
    EXPECT_EQ(display.sources[2].token, 0);
    EXPECT_EQ(display.box_width, 90);
    EXPECT_EQ(display.box_height, 36);
    EXPECT_EQ(display.foreground_bgr, 0x0063ff63u);
    EXPECT_EQ(display.background_bgr, 0x000f0f0fu);
    EXPECT_EQ(display.highlight_bgr, 0x0063ff63u);
    EXPECT_STREQ(display.font_face, "Arial Narrow");
    EXPECT_EQ(display.font_weight, 400);
    EXPECT_EQ(display.font_charset, 1);
    EXPECT_EQ(display.placement_flags, 0x25u);
    EXPECT_EQ(display.max_chars, 6);
    EXPECT_EQ(state.com_frequency_var.token, 0x17);
}

struct AreaRow {
    std::int32_t kind;
    PixelBox box;
    std::int32_t cursor;
    std::int32_t help_number;
    std::uint32_t event_mask;
    MouseCallback callback;
};

TEST(RadioRecords, MouseAreasCutEachKnobIntoItsHalves) {
    const AreaRow rows[11] = {
        {mouse_parent, {0, 0, 0, 0}, -1, 0xa305, 0, nullptr},
        {mouse_child, {36, 64, 25, 50}, 1, 0, 0x20200000, volume_up},
        {mouse_child, {12, 64, 25, 50}, 2, 0, 0x20200000, volume_down},
        {mouse_child, {195, 64, 25, 50}, 1, 0, 0x20000000, channel_up},
        {mouse_child, {171, 64, 25, 50}, 2, 0, 0x20000000, channel_down},
        {mouse_child, {144, 153, 30, 50}, 1, 0, 0x20200000, mhz_up},
        {mouse_child, {54, 153, 30, 50}, 2, 0, 0x20200000, mhz_down},
        {mouse_child, {114, 153, 30, 50}, 1, 0, 0x20200000, khz_up},
        {mouse_child, {84, 153, 30, 50}, 2, 0, 0x20200000, khz_down},
        {mouse_close_parent, {0, 0, 0, 0}, -1, 0, 0, nullptr},
        {mouse_end_of_list, {0, 0, 0, 0}, -1, 0, 0, nullptr},
    };
    for (int i = 0; i < 11; ++i) {
        SCOPED_TRACE("mouse area " + std::to_string(i + 1));
        const MouseArea& area = mouse_areas[i];
        const AreaRow& row = rows[i];
        EXPECT_EQ(area.kind, row.kind);
        EXPECT_EQ(area.box.x, row.box.x);
        EXPECT_EQ(area.box.y, row.box.y);
        EXPECT_EQ(area.box.width, row.box.width);
        EXPECT_EQ(area.box.height, row.box.height);
        EXPECT_EQ(area.cursor, row.cursor);
        EXPECT_EQ(area.help_number, row.help_number);
        EXPECT_EQ(area.event_mask, row.event_mask);
        EXPECT_EQ(area.callback, row.callback);
        EXPECT_EQ(area.reserved_a, 0);
        EXPECT_EQ(area.reserved_b, 0);
    }
}

// The child area under a face point, as the host finds it (children are
// relative to their parent, whose all-zero box is the whole face).
const MouseArea* area_at(int x, int y) {
    for (const MouseArea* area = mouse_areas; area->kind != mouse_end_of_list; ++area) {
        if (area->kind != mouse_child) continue;
        const PixelBox& b = area->box;
        if (x >= b.x && x < b.x + b.width && y >= b.y && y < b.y + b.height) return area;
    }
    return nullptr;
}

TEST(RadioRecords, ClicksAcrossTheKnobsReachTheirCallbacks) {
    const struct {
        int x, y;
        MouseCallback callback;
    } clicks[] = {
        {160, 178, mhz_up},    {120, 178, khz_up},     {114, 153, khz_up},    {113, 202, khz_down},
        {84, 178, khz_down},   {83, 178, mhz_down},    {54, 153, mhz_down},   {173, 202, mhz_up},
        {36, 88, volume_up},   {35, 88, volume_down},  {60, 113, volume_up},  {12, 64, volume_down},
        {195, 88, channel_up}, {194, 88, channel_down}, {219, 64, channel_up}, {171, 113, channel_down},
        {114, 152, nullptr},   {114, 203, nullptr},    {53, 178, nullptr},    {174, 178, nullptr},
        {36, 63, nullptr},     {36, 114, nullptr},     {120, 88, nullptr},
    };
    for (const auto& click : clicks) {
        const MouseArea* area = area_at(click.x, click.y);
        EXPECT_EQ(area == nullptr ? nullptr : area->callback, click.callback)
            << "click at (" << click.x << ", " << click.y << ")";
    }
}

// The services the standard routines call, recorded in the order called.
class RecordingHost : public RadioTest {
protected:
    RecordingHost() {
        log_ = &calls_;
        HostServices& services = *ImportTable.entries[0].services;
        services.tree_install = [](ElementHeader* root, std::intptr_t) { record(root, "tree_install"); };
        services.tree_initialize = [](ElementHeader* root) { record(root, "tree_initialize"); };
        services.mouse_areas_install = [](MouseArea* areas, GaugeHeader* gauge, PixelSize size) {
            record(areas, gauge, "mouse_areas_install " + std::to_string(size.width) + "x" +
                                     std::to_string(size.height));
        };
        services.mouse_areas_register = [](MouseArea* areas, GaugeHeader* gauge) {
            record(areas, gauge, "mouse_areas_register");
        };
        services.sim_var_bind = [](SimVar* variable) {
            log_->push_back("sim_var_bind " + std::to_string(variable->token) +
                            (variable == &state.com_frequency_var ? "" : " (not the radio's own)"));
        };
        services.host_event_send = [](std::uint32_t event, std::uint32_t parameter) {
            char text[48];
            std::snprintf(text, sizeof text, "event 0x%x 0x%x", event, parameter);
            log_->push_back(text);
        };
    }
    ~RecordingHost() override { log_ = nullptr; }

    static void record(ElementHeader* root, const std::string& call) {
        log_->push_back(root == &background.header ? call : call + " (not the face)");
    }
    static void record(MouseArea* areas, GaugeHeader* gauge, const std::string& call) {
        log_->push_back(areas == mouse_areas && gauge == &gauge_header ? call : call + " (not the radio's)");
    }

    static inline std::vector<std::string>* log_ = nullptr;
    std::vector<std::string> calls_;
};

TEST_F(RecordingHost, InstallSetsTheRadioTo118AfterTheMouseAreasAreRegistered) {
    background.host_image_size = {235, 235};  // the host's, once it has loaded the face
    set_knobs({.mhz = 7, .khz = 3, .volume = 5, .channel = 2});
    gauge_header.install(0);
    EXPECT_EQ(calls_, (std::vector<std::string>{"tree_install", "mouse_areas_install 235x235", "mouse_areas_register",
                                                "event 0x100ab 0x1800"}));
    // A second install leaves the knobs where they were.
    EXPECT_EQ(knobs(), (KnobPositions{.mhz = 7, .khz = 3, .volume = 5, .channel = 2}));
    background.host_image_size = {0, 0};
}

TEST_F(RecordingHost, InitializeBindsTheComFrequencyBeforeTheElements) {
    gauge_header.initialize();
    EXPECT_EQ(calls_, (std::vector<std::string>{"sim_var_bind 23", "tree_initialize"}));
}

}  // namespace
}  // namespace radiqon_test
