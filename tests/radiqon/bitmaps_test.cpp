// The radio's bitmaps as the module carries them: sizes, transparent black
// where the face and the marks must let the panel show through, and the marks
// where the knob needles turn them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "tests/support/module_bitmap.h"

namespace radiqon_test {
namespace {

using bench::Bitmap;

Bitmap load(std::int32_t id) { return test_support::module_bitmap("radiqon", id); }

bool is_white(const bench::Rgb& c) { return c.r >= 240 && c.g >= 240 && c.b >= 240; }

struct Box {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;  // inclusive
    bool empty() const { return right < 0; }
};

// Smallest box round the pixels that are not pure black.
Box drawn_box(const Bitmap& bitmap) {
    Box box;
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x)
            if (!bitmap.at(x, y).is_pure_black()) {
                box.left = std::min(box.left, x), box.right = std::max(box.right, x);
                box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
            }
    return box;
}

TEST(RadioBitmaps, EachHasItsSize) {
    const struct {
        std::int32_t id;
        int width, height;
    } sizes[] = {{0x1000, 235, 235}, {0x2000, 49, 49}, {0x3000, 95, 95}, {0x4000, 95, 95}};
    for (const auto& s : sizes) {
        const Bitmap bitmap = load(s.id);
        EXPECT_EQ(bitmap.width, s.width) << std::hex << "bitmap 0x" << s.id;
        EXPECT_EQ(bitmap.height, s.height) << std::hex << "bitmap 0x" << s.id;
    }
}

TEST(RadioBitmaps, FaceIsRoundOnTransparentBlack) {
    const Bitmap face = load(0x1000);
    ASSERT_EQ(face.width, 235);
    for (auto [x, y] : {std::pair{0, 0}, {234, 0}, {0, 234}, {234, 234}, {20, 20}, {214, 214}})
        EXPECT_TRUE(face.at(x, y).is_pure_black()) << "corner pixel (" << x << ", " << y << ")";
    // Inside the round face nothing is transparent: the panel must not show through.
    for (int y = 0; y < 235; ++y)
        for (int x = 0; x < 235; ++x) {
            const double dx = x + 0.5 - 117.5, dy = y + 0.5 - 117.5;
            if (dx * dx + dy * dy < 110.0 * 110.0 && face.at(x, y).is_pure_black())
                ADD_FAILURE() << "transparent pixel inside the face at (" << x << ", " << y << ")";
        }
}

TEST(RadioBitmaps, SmallKnobIsADarkDiscWithItsMarkPointingLeft) {
    const Bitmap knob = load(0x2000);
    ASSERT_EQ(knob.width, 49);
    const Box disc = drawn_box(knob);
    EXPECT_NEAR(disc.right - disc.left + 1, 37, 2);
    EXPECT_NEAR(disc.bottom - disc.top + 1, 37, 2);
    EXPECT_NEAR((disc.left + disc.right) / 2.0, 24.0, 0.5) << "disc centred on the pivot";
    EXPECT_NEAR((disc.top + disc.bottom) / 2.0, 24.0, 0.5) << "disc centred on the pivot";
    const bench::Rgb body = knob.at(24 + 8, 24 + 8);
    EXPECT_LT(std::max({body.r, body.g, body.b}), std::uint8_t{110}) << "a dark knob";
    // The white mark lies on the pivot's row, left of the pivot, and nowhere else.
    Box mark;
    for (int y = 0; y < 49; ++y)
        for (int x = 0; x < 49; ++x)
            if (is_white(knob.at(x, y))) {
                mark.left = std::min(mark.left, x), mark.right = std::max(mark.right, x);
                mark.top = std::min(mark.top, y), mark.bottom = std::max(mark.bottom, y);
            }
    ASSERT_FALSE(mark.empty());
    EXPECT_LT(mark.right, 24);
    EXPECT_LE(mark.left, disc.left + 3) << "the mark reaches the rim";
    EXPECT_LE(mark.top, 24);
    EXPECT_GE(mark.bottom, 24);
    EXPECT_LE(mark.bottom - mark.top, 4);
}

TEST(RadioBitmaps, TuningMarksStandStraightAboveThePivot) {
    const struct {
        std::int32_t id;
        const char* mark;
        int width, height, top;
    } marks[] = {
        {0x3000, "outer ring mark", 6, 12, 0},
        {0x4000, "inner knob mark", 5, 10, 16},
    };
    for (const auto& m : marks) {
        SCOPED_TRACE(m.mark);
        const Bitmap bitmap = load(m.id);
        ASSERT_EQ(bitmap.width, 95);
        const Box box = drawn_box(bitmap);
        ASSERT_FALSE(box.empty());
        EXPECT_EQ(box.right - box.left + 1, m.width);
        EXPECT_EQ(box.bottom - box.top + 1, m.height);
        EXPECT_EQ(box.top, m.top);
        // Centred on the pivot column 48 (pixel centres), to within half a pixel.
        EXPECT_NEAR((box.left + box.right) / 2.0, 48.0, 0.5);
        for (int y = box.top; y <= box.bottom; ++y)
            for (int x = box.left; x <= box.right; ++x)
                EXPECT_TRUE(is_white(bitmap.at(x, y))) << "mark pixel (" << x << ", " << y << ")";
    }
}

}  // namespace
}  // namespace radiqon_test
