// The electronic variometer's records as the host reads them: header and
// linkage, the variables in binding order, the thirteen-element chain, the
// needle tables, both text lines, the mouse areas (hit at their edges), and
// the standard routines with the install's reset to defaults.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/gauge_header_checks.h"
#include "tests/zendavar/instrument_fixture.h"
#include "zendavar/controls.h"
#include "zendavar/gauge_records.h"
#include "zendavar/indicator_icons.h"
#include "zendavar/instrument.h"
#include "zendavar/vario_state.h"

namespace {

using namespace zendavar;
using zendavar_test::InstrumentTest;

// The shared helper takes the header, the linkage record, the title and the element the gauge must
// start from. The checks after it cover the remaining header fields one by one.
TEST(ElectronicVarioRecords, HeaderNamesTheGaugeAndLinkageListsIt) {
    test_support::expect_gauge_header(gauge_header, Linkage, "Variometer Morvane KV 4", 80, &background.header);
    EXPECT_EQ(gauge_header.zero_word, 0);
    for (std::int32_t word : gauge_header.host_words) EXPECT_EQ(word, 0);
    // These checks ask only that a routine is present. The routine tests further down call
    // install, initialize and kill through the same pointers, so a null there would crash instead
    // of failing cleanly.
    EXPECT_NE(gauge_header.query, nullptr);
    EXPECT_NE(gauge_header.install, nullptr);
    EXPECT_NE(gauge_header.initialize, nullptr);
    EXPECT_NE(gauge_header.update, nullptr);
    EXPECT_NE(gauge_header.generate, nullptr);
    EXPECT_NE(gauge_header.draw, nullptr);
    EXPECT_NE(gauge_header.kill, nullptr);
}

// The variable table holds own_variable_count pointers followed by a null. The test checks the
// tokens position by position, then the terminator, then that the first and last entries are the
// very records inside the module state.
TEST(ElectronicVarioRecords, NineVariablesInBindingOrder) {
    // The array is sized by the module's own count. A count below nine would not compile, and a
    // larger one would leave zero tokens at the end for the comparison to trip over.
    const std::int32_t tokens[own_variable_count] = {0x15E, 0x3D, 0x49, 0x41, 0x156, 0x148, 0x3C, 5, 0x150};
    for (int i = 0; i < own_variable_count; ++i) {
        // This has to stop the test, because the next line reads through the pointer.
        ASSERT_NE(own_variables[i], nullptr) << "variable " << i + 1;
        EXPECT_EQ(own_variables[i]->token, tokens[i]) << "variable " << i + 1;
    }
    EXPECT_EQ(own_variables[own_variable_count], nullptr);
    // A matching token is not enough: a separate record with token 0x15E would pass the loop, yet
    // binding it would leave the temperature record in state untouched. Comparing addresses rules
    // that out for the two ends of the table.
    EXPECT_EQ(own_variables[0], &state.temperature_var);
    EXPECT_EQ(own_variables[8], &state.rate_factor_var);
}

// One element of the chain as the gauge's assembly table gives it.
struct ChainRow {
    // Used only in failure messages; the identity of a row is the element address below it.
    const char* role;
    const ElementHeader* element;
    std::int32_t kind;
    // The two text lines have no bitmap and carry -1 here.
    std::int32_t bitmap;
    PixelPoint position;
    // Zero except for the two needle elements, the menu knob with {24, 24} and the vario needle
    // with {13, 13}.
    PixelPoint second_point;
    // Expected flags without image_hidden, which the comparison masks off.
    std::uint32_t flags;
};

// Follows the links from the root list and compares each element reached with the next row, so
// both the contents and the order of the table matter. A missing, extra or swapped element shows
// up as a wrong address or as a chain that ends at the wrong place.
TEST(ElectronicVarioRecords, ThirteenElementsChainedFromTheBackgroundToTheNeedle) {
    // The mode switch and the rocker both use bitmap 0x4800, so a bitmap number does not identify
    // an element.
    const ChainRow chain[] = {
        {"background", &background.header, element_static_image, 0x1000, {0, 0}, {0, 0}, 0},
        {"power switch", &power_switch_icon.header, element_icon, 0x4000, {83, 445}, {0, 0}, 3},
        {"mode switch", &mode_switch_icon.header, element_icon, 0x4800, {189, 435}, {0, 0}, 3},
        {"rocker", &rocker_icon.header, element_icon, 0x4800, {182, 623}, {0, 0}, 3},
        {"menu knob", &menu_knob.header, element_needle, 0x3000, {108, 656}, {24, 24}, 3},
        {"text line 1", &text_line1.header, element_string, -1, {45, 524}, {0, 0}, 2},
        {"dial face", &dial_face.header, element_icon, 0x1800, {37, 36}, {0, 0}, 3},
        {"text line 2", &text_line2.header, element_string, -1, {140, 147}, {0, 0}, 2},
        {"mode symbol", &mode_symbol.header, element_icon, 0x6000, {200, 195}, {0, 0}, 3},
        {"speed-to-fly arrow", &stf_arrow.header, element_icon, 0x5000, {234, 118}, {0, 0}, 3},
        {"trend arrow", &trend_arrow.header, element_icon, 0x6800, {200, 110}, {0, 0}, 3},
        {"range legend", &range_legend.header, element_icon, 0x7800, {100, 120}, {0, 0}, 3},
        {"vario needle", &vario_needle.header, element_needle, 0x2000, {165, 171}, {13, 13}, 3},
    };
    const ElementHeader* element = gauge_header.root_list[0];
    for (const ChainRow& row : chain) {
        // A chain that ends too early arrives here as null, which differs from the row's address,
        // and the test stops before anything is read through it.
        ASSERT_EQ(element, row.element) << row.role << " is not next in the chain";
        EXPECT_EQ(element->kind, row.kind) << row.role;
        EXPECT_EQ(element->bitmap_id, row.bitmap) << row.role;
        EXPECT_EQ(element->position.x, row.position.x) << row.role;
        EXPECT_EQ(element->position.y, row.position.y) << row.role;
        EXPECT_EQ(element->second_point.x, row.second_point.x) << row.role;
        EXPECT_EQ(element->second_point.y, row.second_point.y) << row.role;
        // vario_needle_cb sets and clears image_hidden in the element record itself, so that bit
        // can depend on what ran before. The other flags are fixed.
        EXPECT_EQ(element->image_flags & ~image_hidden, row.flags) << row.role;
        EXPECT_EQ(element->gauge, &gauge_header) << row.role;
        EXPECT_EQ(element->failure_list, nullptr) << row.role;
        EXPECT_EQ(element->special_flags, 0u) << row.role;
        EXPECT_EQ(element->previous_element, nullptr) << row.role;
        // A null next_list marks the end of the chain. Otherwise the list must hold exactly one
        // successor and then a null, since this walk follows a single path.
        if (element->next_list != nullptr) {
            EXPECT_EQ(element->next_list[1], nullptr) << row.role << " has one element next";
            element = element->next_list[0];
        } else {
            element = nullptr;
        }
    }
    // The loop stops after thirteen rows, so a fourteenth element would still be held here.
    EXPECT_EQ(element, nullptr) << "the needle is the last element";
}

// The twelve names cover the whole chain except the background, which the root list reaches
// directly. Inserting or moving an element means the named places and the chain table above must
// change together.
TEST(ElectronicVarioRecords, NamedChainPlacesHoldTheirElements) {
    const test_support::ChainRecord records[] = {
        {chain_power_switch, &power_switch_icon.header}, {chain_mode_switch, &mode_switch_icon.header},
        {chain_rocker, &rocker_icon.header},             {chain_menu_knob, &menu_knob.header},
        {chain_line1, &text_line1.header},               {chain_dial_face, &dial_face.header},
        {chain_line2, &text_line2.header},               {chain_mode_symbol, &mode_symbol.header},
        {chain_stf_arrow, &stf_arrow.header},            {chain_trend_arrow, &trend_arrow.header},
        {chain_range_legend, &range_legend.header},      {chain_vario_needle, &vario_needle.header},
    };
    test_support::expect_named_chain(gauge_header, chain_elements, records);
}

// A zero source token means no host variable feeds the icon, so the callback alone supplies its
// value. The image count has to agree with the range of values that callback can return.
TEST(ElectronicVarioRecords, IconsReadModuleStateThroughTheirCallbacks) {
    struct IconRow {
        const char* role;
        const IconElement* icon;
        UpdateCallback callback;
        std::int32_t images;
    } const icons[] = {
        {"power switch", &power_switch_icon, power_switch_image, 2},
        {"mode switch", &mode_switch_icon, mode_switch_image, 3},
        {"rocker", &rocker_icon, step_button_image, 3},
        {"dial face", &dial_face, dial_face_value, 1},
        {"mode symbol", &mode_symbol, mode_icon_value, 3},
        {"speed-to-fly arrow", &stf_arrow, stf_arrow_cb, 14},
        {"trend arrow", &trend_arrow, trend_icon_value, 4},
        {"range legend", &range_legend, range_icon_value, 4},
    };
    for (const IconRow& row : icons) {
        EXPECT_EQ(row.icon->source.token, 0) << row.role;
        EXPECT_EQ(row.icon->update_callback, row.callback) << row.role;
        EXPECT_EQ(row.icon->image_count, row.images) << row.role;
        for (std::int32_t word : row.icon->zero_words) EXPECT_EQ(word, 0) << row.role;
    }
}

// With no table and no rows the callback's value serves as the angle directly, and a turn limit of
// 0.0 leaves the movement unlimited, unlike the vario needle's 6.0 degrees per update.
TEST(ElectronicVarioRecords, KnobTakesItsAngleAtOnceWithoutATable) {
    EXPECT_EQ(menu_knob.source.token, 0);
    EXPECT_EQ(menu_knob.update_callback, &knob_angle);
    EXPECT_EQ(menu_knob.nonlinearity, nullptr);
    EXPECT_EQ(menu_knob.nonlinearity_rows, 0);
    EXPECT_EQ(menu_knob.max_turn_per_update_deg, 0.0);
}

// The table ties needle values to points on the dial face instead of angles. Its ends, -1280 and
// 1280, stand for -5 and +5 m/s, which makes 256 units for 1 m/s.
TEST(ElectronicVarioRecords, NeedleTableSpansTwoHundredEightyDegreesClockwise) {
    EXPECT_EQ(vario_needle.source.token, 0);
    EXPECT_EQ(vario_needle.update_callback, &vario_needle_cb);
    EXPECT_EQ(vario_needle.nonlinearity, vario_table);
    EXPECT_EQ(vario_needle.nonlinearity_rows, 3);
    // At 6 degrees per update a full sweep of 280 degrees takes 47 updates.
    EXPECT_EQ(vario_needle.max_turn_per_update_deg, 6.0);
    const NonlinearityPoint expected[3] = {{263, 253, -1280.0, 0.0}, {39, 170, 0.0, 0.0}, {264, 88, 1280.0, 0.0}};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(vario_table[row].x, expected[row].x) << "row " << row + 1;
        EXPECT_EQ(vario_table[row].y, expected[row].y) << "row " << row + 1;
        EXPECT_EQ(vario_table[row].value, expected[row].value) << "row " << row + 1;
        EXPECT_EQ(vario_table[row].degrees, 0.0) << "row " << row + 1;
    }
    // clockwise angles from three o'clock, seen from the pivot (screen y grows downward)
    auto angle_deg = [](const NonlinearityPoint& p) {
        // The pivot (165, 171) is the vario needle's position in the chain table, so moving the
        // needle means changing it here too. The first row gives offsets of 98 and 82 pixels,
        // hence about 39.9 degrees.
        const double a = std::atan2(p.y - 171.0, p.x - 165.0) * 180.0 / M_PI;
        // atan2 returns negative angles above the pivot. The zero mark lies one pixel above it, at
        // offsets -126 and -1, so about -179.5 becomes 180.5, just inside the tolerance.
        return a < 0.0 ? a + 360.0 : a;
    };
    EXPECT_NEAR(angle_deg(vario_table[0]), 40.0, 0.5) << "-5 m/s about 40 degrees below three o'clock";
    EXPECT_NEAR(angle_deg(vario_table[1]), 180.0, 0.5) << "0 at nine o'clock";
    EXPECT_NEAR(angle_deg(vario_table[2]), 320.0, 0.5) << "+5 m/s about 40 degrees above three o'clock";
}

// Only the callback, the box and the character limit differ between the two lines; font, colours
// and placement must be the same. The limits of 9 and 4 characters leave out the terminator, so a
// text buffer needs 10 and 5 bytes.
TEST(ElectronicVarioRecords, TextLinesDrawLiquidCrystalFiguresInTheirBoxes) {
    struct LineRow {
        const char* role;
        const StringElement* line;
        UpdateCallback callback;
        PixelSize box;
        std::int32_t max_chars;
    } const lines[] = {
        {"line 1", &text_line1, lcd_line1_cb, {225, 50}, 9},
        {"line 2", &text_line2, lcd_line2_cb, {100, 44}, 4},
    };
    for (const LineRow& row : lines) {
        const StringElement& s = *row.line;
        EXPECT_EQ(s.sources[0].token, 0x01) << row.role;
        EXPECT_EQ(s.sources[1].token, 0) << row.role;
        EXPECT_EQ(s.sources[2].token, 0) << row.role;
        EXPECT_EQ(s.update_callback, row.callback) << row.role;
        EXPECT_EQ(s.box_width, row.box.width) << row.role;
        EXPECT_EQ(s.box_height, row.box.height) << row.role;
        EXPECT_EQ(s.foreground_bgr, 0x00070707u) << row.role;
        EXPECT_EQ(s.background_bgr, 0x005a7b6bu) << row.role;
        EXPECT_EQ(s.highlight_bgr, 0u) << row.role;
        EXPECT_STREQ(s.font_face, "Terminal") << row.role;
        EXPECT_EQ(s.font_weight, 400) << row.role;
        EXPECT_EQ(s.font_charset, 1) << row.role;
        EXPECT_EQ(s.placement_flags, 0x25u) << row.role;
        EXPECT_EQ(s.max_chars, row.max_chars) << row.role;
    }
}

// The mouse areas in list order, and the callback a click at a point reaches.
TEST(ElectronicVarioRecords, FifteenMouseAreasInListOrder) {
    // The twelve rows of kind 2 are the ones with a box and a callback; the first and the last two
    // rows have neither. The four rocker areas and the two knob areas carry the extra mask bit
    // 0x00200000.
    struct AreaRow {
        std::int32_t kind;
        PixelBox box;
        std::int32_t cursor;
        std::uint32_t mask;
        MouseCallback callback;
    } const areas[mouse_area_count] = {
        {1, {0, 0, 0, 0}, -1, 0, nullptr},
        {2, {112, 445, 29, 42}, 2, 0x20000000, power_off_click},
        {2, {83, 445, 29, 42}, 1, 0x20000000, power_on_click},
        {2, {189, 435, 36, 21}, 2, 0x20000000, mode_vario_click},
        {2, {189, 456, 36, 20}, 5, 0x20000000, mode_auto_click},
        {2, {189, 476, 36, 21}, 1, 0x20000000, mode_stf_click},
        {2, {230, 628, 38, 38}, 5, 0x20000000, enter_click},
        {2, {182, 592, 36, 31}, 5, 0x20200000, fast_minus_click},
        {2, {182, 623, 36, 31}, 2, 0x20200000, minus_click},
        {2, {182, 654, 36, 31}, 1, 0x20200000, plus_click},
        {2, {182, 685, 36, 31}, 5, 0x20200000, fast_plus_click},
        {2, {83, 625, 25, 50}, 2, 0x20200000, knob_previous_click},
        {2, {108, 625, 25, 50}, 1, 0x20200000, knob_next_click},
        {3, {0, 0, 0, 0}, -1, 0, nullptr},
        {0, {0, 0, 0, 0}, -1, 0, nullptr},
    };
    for (int i = 0; i < mouse_area_count; ++i) {
        const MouseArea& a = mouse_areas[i];
        const AreaRow& e = areas[i];
        EXPECT_EQ(a.kind, e.kind) << "area " << i + 1;
        EXPECT_EQ(a.box.x, e.box.x) << "area " << i + 1;
        EXPECT_EQ(a.box.y, e.box.y) << "area " << i + 1;
        EXPECT_EQ(a.box.width, e.box.width) << "area " << i + 1;
        EXPECT_EQ(a.box.height, e.box.height) << "area " << i + 1;
        EXPECT_EQ(a.cursor, e.cursor) << "area " << i + 1;
        EXPECT_EQ(a.help_number, 0) << "area " << i + 1;
        EXPECT_EQ(a.event_mask, e.mask) << "area " << i + 1;
        EXPECT_EQ(a.reserved_a, 0) << "area " << i + 1;
        EXPECT_EQ(a.reserved_b, 0) << "area " << i + 1;
        EXPECT_EQ(a.callback, e.callback) << "area " << i + 1;
    }
}

// The child area under a background point (the parent covers the background,
// so children's boxes are background pixels), first in list order.
MouseCallback area_at(int x, int y) {
    for (const MouseArea& a : mouse_areas) {
        // The left and top edges belong to a box, the right and bottom edges do not, so neighbours
        // can touch without overlapping. Power on covers x from 83 to 111 and power off starts at
        // 112.
        if (a.kind == mouse_child && x >= a.box.x && x < a.box.x + a.box.width && y >= a.box.y &&
            y < a.box.y + a.box.height) {
            return a.callback;
        }
    }
    return nullptr;
}

// Probes the last pixel inside and the first pixel outside of the boxes. The mode switch's areas
// are 21, 20 and 21 pixels high, so they change at y 456 and 476 and end after 496; the rocker's
// four areas of 31 pixels run from 592 to 715.
TEST(ElectronicVarioRecords, ControlsMeetAtTheirBoxEdges) {
    struct Hit {
        int x, y;
        MouseCallback callback;
    } const hits[] = {
        {111, 460, power_on_click},     {112, 460, power_off_click},     {83, 445, power_on_click},
        {140, 486, power_off_click},    {141, 460, nullptr},             {200, 455, mode_vario_click},
        {200, 456, mode_auto_click},    {200, 475, mode_auto_click},     {200, 476, mode_stf_click},
        {200, 496, mode_stf_click},     {200, 497, nullptr},             {200, 600, fast_minus_click},
        {200, 622, fast_minus_click},   {200, 623, minus_click},         {200, 653, minus_click},
        {200, 654, plus_click},         {200, 684, plus_click},          {200, 685, fast_plus_click},
        {217, 715, fast_plus_click},    {218, 700, nullptr},             {107, 650, knob_previous_click},
        {108, 650, knob_next_click},    {83, 625, knob_previous_click},  {132, 674, knob_next_click},
        {108, 675, nullptr},            {230, 628, enter_click},         {267, 665, enter_click},
        {165, 171, nullptr},
    };
    for (const Hit& h : hits) EXPECT_EQ(area_at(h.x, h.y), h.callback) << "click at (" << h.x << ", " << h.y << ")";
}

// ---------------------------------------------------------------- routines

// The host's element-tree and mouse-area services, recording their calls.
std::vector<std::string> host_calls;
// Serves both tree_initialize and tree_kill under one tag. A root other than the background is
// logged differently, so a wrong argument fails the comparison of the call list.
void record_tree(ElementHeader* root) { host_calls.push_back(root == &background.header ? "tree" : "tree?"); }
void record_tree_install(ElementHeader* root, std::intptr_t) { host_calls.push_back(root == &background.header ? "tree_install" : "?"); }
void record_areas_install(MouseArea* areas, GaugeHeader* gauge, PixelSize) {
    host_calls.push_back(areas == mouse_areas && gauge == &gauge_header ? "areas_install" : "?");
}
void record_areas_register(MouseArea* areas, GaugeHeader*) { host_calls.push_back(areas == mouse_areas ? "areas_register" : "?"); }
void record_areas_unregister(MouseArea* areas, GaugeHeader*) {
    host_calls.push_back(areas == mouse_areas ? "areas_unregister" : "?");
}

// Puts the recording functions into the host's service table before each test. The base class
// constructor runs first, and the services pointer in the import table must be valid by then,
// because this constructor writes through it.
class ElectronicVarioRoutines : public InstrumentTest {
protected:
    ElectronicVarioRoutines() {
        HostServices& services = *ImportTable.entries[0].services;
        services.tree_install = record_tree_install;
        services.tree_initialize = record_tree;
        services.tree_kill = record_tree;
        services.mouse_areas_install = record_areas_install;
        services.mouse_areas_register = record_areas_register;
        services.mouse_areas_unregister = record_areas_unregister;
        // The call log is shared by the whole file, so entries from an earlier test would
        // otherwise remain.
        host_calls.clear();
    }
};

TEST_F(ElectronicVarioRoutines, InstallRegistersTheAreasAndResetsEverySetting) {
    // Each of the four settings starts away from its default, so a reset that skips one is
    // noticed.
    state.menu_item = 9;
    state.power_switch = 2;
    state.powered = 1;
    state.glider_index = 3;
    gauge_header.install(0);
    // Comparing the whole list fixes the order as well as the number of calls: the tree first,
    // then the areas installed, then registered.
    EXPECT_EQ(host_calls, (std::vector<std::string>{"tree_install", "areas_install", "areas_register"}));
    EXPECT_EQ(state.menu_item, 4);
    EXPECT_EQ(state.power_switch, 1);
    EXPECT_EQ(state.powered, 0);
    EXPECT_EQ(state.glider_index, 12);
}

TEST_F(ElectronicVarioRoutines, InitializeBindsTheNineVariablesInOrderThenTheTree) {
    gauge_header.initialize();
    EXPECT_EQ(host.bound_tokens(), (std::vector<std::int32_t>{0x15E, 0x3D, 0x49, 0x41, 0x156, 0x148, 0x3C, 5, 0x150}));
    EXPECT_EQ(host_calls, (std::vector<std::string>{"tree"}));
}

// Teardown runs in the opposite order to install: the mouse areas go first, the element tree last.
TEST_F(ElectronicVarioRoutines, KillUnregistersTheAreasAndReleasesTheTree) {
    gauge_header.kill();
    EXPECT_EQ(host_calls, (std::vector<std::string>{"areas_unregister", "tree"}));
}

TEST_F(InstrumentTest, NeedleIsHiddenWhileOffAndPinnedLowDuringStartUp) {
    host.set(zendavar_test::token::airspeed_kt, 50.0);
    // The clock moves 200 ms before each needle reading, longer than the 0.110 s cycle that the
    // final glide tests count with.
    host.advance_ms(200);
    // The callback is given a null source, so it must work from module state alone. Its return
    // value is ignored here because a hidden needle shows none.
    vario_needle_cb(nullptr);
    EXPECT_NE(vario_needle.header.image_flags & image_hidden, 0u);
    // Hiding must add its bit and leave the element's other flags, 3, as they were.
    EXPECT_EQ(vario_needle.header.image_flags & ~image_hidden, 3u);
    press(power_on_click);
    host.advance_ms(200);
    // The low end of the needle table, -5 m/s, although the airspeed is already set to 50 knots.
    EXPECT_EQ(vario_needle_cb(nullptr), -1280.0);
    EXPECT_EQ(vario_needle.header.image_flags, 3u);
    press(power_off_click);
    host.advance_ms(200);
    vario_needle_cb(nullptr);
    EXPECT_EQ(vario_needle.header.image_flags, 3u | image_hidden);
}

TEST_F(InstrumentTest, TextLineCallbacksWriteIntoTheirElementsBuffers) {
    char line1_text[10];
    // Filled beforehand so that the empty result further down proves the callback wrote to the
    // buffer.
    char line2_text_buffer[5] = "old";
    text_line1.text = line1_text;
    text_line2.text = line2_text_buffer;
    // An arbitrary value that must come back unchanged as the callback's result; the text itself
    // goes out through the element's buffer.
    text_line1.sources[0].value.as_double = 7.0;
    press(power_on_click);
    EXPECT_EQ(lcd_line1_cb(&text_line1.sources[0]), 7.0);
    EXPECT_STREQ(line1_text, "NL  FS98E");
    lcd_line2_cb(&text_line2.sources[0]);
    EXPECT_STREQ(line2_text_buffer, "");
    // The elements outlive this test but the buffers are on its stack, so the pointers must be
    // cleared before it returns. The checks above are non-fatal, which means a failure still
    // reaches these lines.
    text_line1.text = nullptr;
    text_line2.text = nullptr;
}

}  // namespace
