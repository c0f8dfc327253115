// The plain variometer's bitmaps as the module carries them: a wholly black
// background and a light-grey pointer whose hub is left to the panel.
#include <gtest/gtest.h>

#include "tests/support/module_bitmap.h"

namespace {

using test_support::module_bitmap;

TEST(PlainVarioArtwork, BackgroundIsWhollyPureBlack) {
    const auto bitmap = module_bitmap("pollavar", 0x1000);
    EXPECT_EQ(bitmap.width, 236);
    EXPECT_EQ(bitmap.height, 238);
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x) ASSERT_TRUE(bitmap.at(x, y).is_pure_black()) << x << "," << y;
}

TEST(PlainVarioArtwork, NeedleIsANineRowLightGreyPointerFromX49WithABlackHub) {
    const auto bitmap = module_bitmap("pollavar", 0x2000);
    ASSERT_EQ(bitmap.width, 95);
    ASSERT_EQ(bitmap.height, 25);
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            const auto pixel = bitmap.at(x, y);
            const bool in_body = x >= 49 && x <= 88 && y >= 8 && y <= 16;
            const bool beside_pointer = x < 49 || y < 8 || y > 16;
            if (in_body) {
                EXPECT_GE(pixel.r, 180) << x << "," << y;
                EXPECT_TRUE(pixel.r == pixel.g && pixel.g == pixel.b) << x << "," << y;
            } else if (beside_pointer) {
                EXPECT_TRUE(pixel.is_pure_black()) << x << "," << y;
            }
        }
    }
    EXPECT_FALSE(bitmap.at(94, 12).is_pure_black()) << "the pointer runs to the right-hand end on row 12";
}

}  // namespace
