// The electronic variometer's bitmaps as the module carries them: every id of
// the assembly at its size in 8-bit colour, transparent black around the
// elements, the dial's marks where the needle table points, and blank images
// where an indicator shows nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "tests/support/module_bitmap.h"
#include "zendavar/gauge_records.h"

namespace {

using bench::Bitmap;
using test_support::module_bitmap;

struct BitmapRow {
    std::int32_t id;
    int width;
    int height;
};

std::vector<BitmapRow> every_bitmap() {
    std::vector<BitmapRow> rows = {
        {0x1000, 315, 728}, {0x1800, 258, 268}, {0x2000, 132, 25}, {0x3000, 49, 49},  {0x4000, 58, 42},
        {0x4003, 58, 42},   {0x4800, 36, 62},   {0x4803, 36, 62},  {0x4806, 36, 62},
    };
    for (int k = 0; k < 14; ++k) rows.push_back({0x5000 + 3 * k, 49, 109});
    for (int k = 0; k < 3; ++k) rows.push_back({0x6000 + 3 * k, 33, 28});
    for (int k = 0; k < 4; ++k) rows.push_back({0x6800 + 3 * k, 31, 19});
    for (int k = 0; k < 4; ++k) rows.push_back({0x7800 + 3 * k, 37, 25});
    return rows;
}

bool all_black(const Bitmap& b) {
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x)
            if (!b.at(x, y).is_pure_black()) return false;
    return true;
}

TEST(ElectronicVarioArtwork, EveryBitmapAtItsSizeIn256Colours) {
    for (const BitmapRow& row : every_bitmap()) {
        const Bitmap b = module_bitmap("zendavar", row.id);
        EXPECT_EQ(b.width, row.width) << std::hex << row.id;
        EXPECT_EQ(b.height, row.height) << std::hex << row.id;
        EXPECT_TRUE(b.palette[0].is_pure_black()) << std::hex << row.id;
    }
}

TEST(ElectronicVarioArtwork, BlankIndicatorImagesAreWhollyTransparentAndTheOthersDrawSomething) {
    for (const BitmapRow& row : every_bitmap()) {
        if (row.id < 0x5000) continue;
        const bool blank = row.id == 0x5000 || row.id == 0x5015 || row.id == 0x6000 || row.id == 0x6800 ||
                           row.id == 0x6806 || row.id == 0x7800;
        EXPECT_EQ(all_black(module_bitmap("zendavar", row.id)), blank) << std::hex << row.id;
    }
}

// The rows an image lights: first and last, or -1 for none.
std::pair<int, int> lit_rows(const Bitmap& b) {
    int first = -1, last = -1;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x)
            if (!b.at(x, y).is_pure_black()) {
                if (first < 0) first = y;
                last = y;
            }
    return {first, last};
}

// Images 1..6 stack 6 down to 1 bars upward from the middle (slow down),
// images 8..13 stack 1 up to 6 bars downward from it (speed up).
TEST(ElectronicVarioArtwork, SpeedToFlyArrowsGrowAwayFromTheMiddle) {
    constexpr int middle = 54;
    int previous_top = -1;
    for (int k = 1; k <= 6; ++k) {
        const auto [top, bottom] = lit_rows(module_bitmap("zendavar", 0x5000 + 3 * k));
        EXPECT_LT(bottom, middle) << "image " << k << " lies above the middle";
        EXPECT_GT(top, previous_top) << "image " << k << " has fewer bars than image " << k - 1;
        previous_top = top;
    }
    int previous_bottom = middle;
    for (int k = 8; k <= 13; ++k) {
        const auto [top, bottom] = lit_rows(module_bitmap("zendavar", 0x5000 + 3 * k));
        EXPECT_GT(top, middle) << "image " << k << " lies below the middle";
        EXPECT_GT(bottom, previous_bottom) << "image " << k << " has more bars than image " << k - 1;
        previous_bottom = bottom;
    }
}

// Along the needle table's three directions from the pivot, the dial face has
// a dark mark between 105 and 120 pixels out; halfway between two rows' marks
// there is none at that radius.
TEST(ElectronicVarioArtwork, DialMarksLieWhereTheNeedleTablePointsAndTheFaceIsTheTextGround) {
    const Bitmap face = module_bitmap("zendavar", 0x1800);
    const int face_x = 37, face_y = 36, pivot_x = 165, pivot_y = 171;
    auto dark_on_ray = [&](double angle_rad) {
        int dark = 0;
        for (int r = 105; r <= 120; ++r) {
            const int x = static_cast<int>(std::lround(pivot_x + r * std::cos(angle_rad))) - face_x;
            const int y = static_cast<int>(std::lround(pivot_y + r * std::sin(angle_rad))) - face_y;
            const auto c = face.at(x, y);
            if (!c.is_pure_black() && c.r < 60 && c.g < 60 && c.b < 60) ++dark;
        }
        return dark;
    };
    for (const NonlinearityPoint& row : zendavar::vario_table) {
        const double angle = std::atan2(row.y - pivot_y, row.x - pivot_x);
        EXPECT_GE(dark_on_ray(angle), 10) << "no mark toward (" << row.x << ", " << row.y << ")";
    }
    EXPECT_EQ(dark_on_ray(std::atan2(-1.0, 0.0) + 0.26), 0) << "between the marks the crystal is clear";
    const auto ground = face.at(pivot_x - face_x + 40, pivot_y - face_y + 10);
    EXPECT_EQ(ground.r, 107);
    EXPECT_EQ(ground.g, 123);
    EXPECT_EQ(ground.b, 90);
    EXPECT_TRUE(face.at(0, 0).is_pure_black()) << "outside the disc the face is transparent";

    const Bitmap background = module_bitmap("zendavar", 0x1000);
    const auto blank_dial = background.at(pivot_x + 40, pivot_y + 10);
    EXPECT_EQ(blank_dial.r, 107) << "the background's dial window is the blank crystal";
    EXPECT_EQ(blank_dial.g, 123);
    EXPECT_EQ(blank_dial.b, 90);
}

TEST(ElectronicVarioArtwork, NeedleAndKnobMarkPointToThreeOClockFromTheirPivots) {
    const Bitmap needle = module_bitmap("zendavar", 0x2000);
    EXPECT_FALSE(needle.at(13, 13).is_pure_black());
    EXPECT_FALSE(needle.at(120, 13).is_pure_black()) << "the needle reaches out to the right";
    EXPECT_TRUE(needle.at(120, 3).is_pure_black());
    EXPECT_TRUE(needle.at(120, 22).is_pure_black());
    EXPECT_TRUE(needle.at(0, 0).is_pure_black());

    const Bitmap knob = module_bitmap("zendavar", 0x3000);
    const auto mark = knob.at(40, 24);
    EXPECT_GT(mark.r + mark.g + mark.b, 3 * 200) << "a white index mark at three o'clock";
    const auto nine = knob.at(8, 24);
    EXPECT_LT(nine.r + nine.g + nine.b, 3 * 120) << "and none at nine o'clock";
    EXPECT_TRUE(knob.at(0, 0).is_pure_black());
}

}  // namespace
