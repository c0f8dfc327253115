// Hit testing of mouse areas: the whole background for an all-zero parent,
// child boxes relative to their parent, edges inclusive on the top-left only,
// the first child hit wins.
#include <gtest/gtest.h>

#include "bench/core/mouse_areas.h"

namespace {

std::uint32_t no_op(PixelPoint*, std::uint32_t flags) { return flags; }

MouseArea areas[] = {
    {mouse_parent, {0, 0, 0, 0}, cursor_none, 0, 0, 0, nullptr, 0},
    {mouse_child, {112, 445, 29, 42}, cursor_down_arrow, 0, mouse_left_click, 0, no_op, 0},
    {mouse_child, {83, 445, 29, 42}, cursor_up_arrow, 0, mouse_left_click, 0, no_op, 0},
    {mouse_child, {80, 440, 100, 100}, cursor_hand, 0, mouse_left_click_repeating, 0, no_op, 0},  // overlaps both
    {mouse_close_parent, {0, 0, 0, 0}, cursor_none, 0, 0, 0, nullptr, 0},
    {mouse_parent, {0, 242, 80, 80}, cursor_none, 0, 0, 0, nullptr, 0},
    {mouse_child, {40, 0, 40, 80}, cursor_up_arrow, 0, mouse_left_click_repeating, 0, no_op, 0},
    {mouse_close_parent, {0, 0, 0, 0}, cursor_none, 0, 0, 0, nullptr, 0},
    {mouse_end_of_list, {0, 0, 0, 0}, cursor_none, 0, 0, 0, nullptr, 0},
};

TEST(MouseAreas, BoxEdgesAndTheFirstChildHit) {
    const auto spots = bench::resolve_mouse_areas(areas, {315, 728});
    ASSERT_EQ(spots.size(), 4u);
    struct Case {
        int x, y;
        int entry;  // index in `areas`, -1 for none
    } const cases[] = {
        {111, 460, 2}, {112, 460, 1}, {140, 460, 1}, {141, 460, 3},  // right edge of the off half is x 140
        {83, 445, 2},  {83, 444, 3},  {83, 487, 3},  {179, 539, 3},  {180, 539, -1},
        {60, 280, 6},  {39, 280, -1}, {79, 321, 6},  {80, 280, -1},  // child box relative to its parent
    };
    for (const Case& c : cases) {
        const bench::HotSpot* hit = bench::hit_test(spots, c.x, c.y);
        const int entry = hit == nullptr ? -1 : static_cast<int>(hit->area - areas);
        EXPECT_EQ(entry, c.entry) << "click at (" << c.x << ", " << c.y << ")";
    }
    EXPECT_TRUE(bench::hit_test(spots, 100, 500)->repeats());
}

TEST(MouseAreas, BrokenListsAreReported) {
    MouseArea child_outside[] = {
        {mouse_child, {0, 0, 1, 1}, cursor_hand, 0, mouse_left_click, 0, no_op, 0},
        {mouse_end_of_list, {0, 0, 0, 0}, cursor_none, 0, 0, 0, nullptr, 0},
    };
    EXPECT_THROW(bench::resolve_mouse_areas(child_outside, {10, 10}), std::runtime_error);
    MouseArea unended[] = {
        {mouse_parent, {0, 0, 0, 0}, cursor_none, 0, 0, 0, nullptr, 0},
        {mouse_close_parent, {0, 0, 0, 0}, cursor_none, 0, 0, 0, nullptr, 0},
    };
    EXPECT_THROW(bench::resolve_mouse_areas(unended, {10, 10}, 2), std::runtime_error);
}

}  // namespace
