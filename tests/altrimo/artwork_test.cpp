// The altimeter's bitmaps as the module carries them: the face on pure black,
// the subscale ring with its marks at 3.022 degrees per hectopascal and no pure
// black pixel, the mask's window and index, and the two needles' pivots and tips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tests/support/module_bitmap.h"

namespace {

using bench::Bitmap;
using bench::Rgb;
using test_support::module_bitmap;

Bitmap altrimo_bitmap(std::int32_t id) { return module_bitmap("altrimo", id); }

int brightest_channel(Rgb pixel) { return std::max({pixel.r, pixel.g, pixel.b}); }

double degrees_clockwise_from_top(double dx, double dy) {
    return std::atan2(dx, -dy) * 180.0 / std::numbers::pi;
}

TEST(AltimeterArtwork, FaceIsAnOpaqueRoundDialOnPureBlackWithTheKnobAtTheLowerLeft) {
    const auto face = altrimo_bitmap(0x1000);
    ASSERT_EQ(face.width, 319);
    ASSERT_EQ(face.height, 322);
    const int centre_x = 158, centre_y = 155;   // the needles' pivot
    for (int y = 0; y < face.height; ++y) {
        for (int x = 0; x < face.width; ++x) {
            const double r = std::hypot(x - centre_x, y - centre_y);
            const bool in_knob_square = x < 80 && y >= 242;
            if (r <= 150.0) {
                ASSERT_FALSE(face.at(x, y).is_pure_black()) << "hole in the dial at " << x << "," << y;
            } else if (r >= 158.0 && !in_knob_square) {
                ASSERT_TRUE(face.at(x, y).is_pure_black()) << "paint beyond the bezel at " << x << "," << y;
            }
        }
    }
    EXPECT_FALSE(face.at(40, 282).is_pure_black()) << "the setting knob";
    EXPECT_TRUE(face.at(0, 321).is_pure_black()) << "the corner beyond the knob";
}

// The subscale texture seen from its centre pixel (128, 128).
class SubscaleRing : public ::testing::Test {
protected:
    static constexpr double deg_per_hpa = 3.022;

    // Whether a white mark crosses radius `r` within `half_width_deg` of `deg`.
    bool mark_near(double deg, double r, double half_width_deg = 0.8) const {
        for (double a = deg - half_width_deg; a <= deg + half_width_deg; a += 0.1) {
            const double rad = a * std::numbers::pi / 180.0;
            const int x = static_cast<int>(std::lround(128.0 + r * std::sin(rad)));
            const int y = static_cast<int>(std::lround(128.0 - r * std::cos(rad)));
            if (texture.at(x, y).r > 120) return true;  // the ground is dark blue
        }
        return false;
    }

    Bitmap texture = altrimo_bitmap(0x2000);
};

TEST_F(SubscaleRing, TextureIsDarkBlueWithoutASinglePureBlackPixel) {
    ASSERT_EQ(texture.width, 256);
    ASSERT_EQ(texture.height, 256);
    for (int y = 0; y < texture.height; ++y)
        for (int x = 0; x < texture.width; ++x) ASSERT_FALSE(texture.at(x, y).is_pure_black()) << x << "," << y;
    const Rgb ground = texture.at(128, 128);
    EXPECT_GT(ground.b, ground.r);
    EXPECT_GT(ground.b, ground.g);
}

TEST_F(SubscaleRing, MarkOfEachHectopascalStandsAtThreePointZeroTwoTwoDegreesClockwise) {
    for (int hpa = 960; hpa <= 1070; ++hpa) {
        const double deg = std::fmod(deg_per_hpa * hpa, 360.0);
        EXPECT_TRUE(mark_near(deg, 109.0)) << hpa << " hPa at " << deg << " degrees";
        // Only the fives reach further in, and only the tens further still,
        // so that the ring's sense shows.
        EXPECT_EQ(mark_near(deg, 103.0), hpa % 5 == 0) << hpa << " hPa at " << deg << " degrees";
        EXPECT_EQ(mark_near(deg, 97.0), hpa % 10 == 0) << hpa << " hPa at " << deg << " degrees";
    }
}

TEST_F(SubscaleRing, RingIsOpenBetween1070And960) {
    const double after_1070 = std::fmod(deg_per_hpa * 1070, 360.0) + 1.5;
    const double before_960 = std::fmod(deg_per_hpa * 960, 360.0) - 1.5 + 360.0;
    for (double deg = after_1070; deg <= before_960; deg += 0.5) {
        for (double r = 96.0; r <= 112.0; r += 1.0) {
            EXPECT_FALSE(mark_near(deg, r, 0.0)) << deg << " deg, r " << r;
        }
    }
}

TEST(AltimeterArtwork, MaskOpensAFramedNearBlackWindowBelowTheIndex) {
    const auto mask = altrimo_bitmap(0x2003);
    ASSERT_EQ(mask.width, 319);
    ASSERT_EQ(mask.height, 322);
    const Rgb window_colour{1, 1, 1};
    auto in_index = [](int x, int y) { return x >= 159 && x <= 164 && y >= 37 && y <= 51; };

    int left = mask.width, right = -1, top = mask.height, bottom = -1;
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            const Rgb pixel = mask.at(x, y);
            const double r = std::hypot(x - 157, y - 157);
            const double deg = degrees_clockwise_from_top(x - 157, y - 157);
            if (r >= 86.0 && r <= 109.0 && deg >= -20.0 && deg <= 24.0 && !in_index(x, y)) {
                ASSERT_EQ(pixel, window_colour) << "inside the window at " << x << "," << y;
            }
            if (pixel == window_colour) {
                ASSERT_TRUE(r >= 83.5 && r <= 111.5) << "window outside its band at " << x << "," << y;
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
                // Framed all round: no window pixel borders the pure black directly.
                for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    ASSERT_FALSE(mask.at(x + dx, y + dy).is_pure_black()) << "unframed at " << x << "," << y;
                }
            }
            const bool near_window = x >= 112 && x <= 209 && y >= 35 && y <= 84;
            if (!near_window) {
                ASSERT_TRUE(pixel.is_pure_black()) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(left, 114);
    EXPECT_EQ(right, 207);
    EXPECT_EQ(top, 46);
    EXPECT_EQ(bottom, 82);

    for (int y = 37; y <= 51; ++y)
        EXPECT_GE(brightest_channel(mask.at(161, y)), 240) << "index at row " << y;
    EXPECT_GE(mask.at(159, 37).r, 240);
    EXPECT_GE(mask.at(164, 37).r, 240);
    EXPECT_TRUE(mask.at(161, 36).is_pure_black()) << "nothing above the index";
}

TEST(AltimeterArtwork, NeedlesTurnAboutTheirPivotDiscsAndEndWhereDrawn) {
    struct Row {
        const char* what;
        std::int32_t id;
        int first_column;
        int last_column;
    };
    const Row rows[] = {
        {"short needle", 0x3000, 30, 119},
        {"long needle, counterweight from x 0", 0x4000, 0, 161},
    };
    for (const Row& row : rows) {
        const auto needle = altrimo_bitmap(row.id);
        ASSERT_EQ(needle.width, 176) << row.what;
        ASSERT_EQ(needle.height, 24) << row.what;
        EXPECT_FALSE(needle.at(54, 12).is_pure_black()) << row.what << ": pivot disc";
        int first = -1, last = -1;
        for (int x = 0; x < needle.width; ++x) {
            if (needle.at(x, 12).is_pure_black()) continue;
            if (first < 0) first = x;
            last = x;
        }
        EXPECT_EQ(last, row.last_column) << row.what;
        if (row.first_column == 0) {
            EXPECT_EQ(first, 0) << row.what;
        }
        EXPECT_GE(brightest_channel(needle.at(row.last_column - 15, 12)), 200) << row.what << ": white pointer";
        for (int x = row.last_column + 1; x < needle.width; ++x)
            for (int y = 0; y < needle.height; ++y)
                ASSERT_TRUE(needle.at(x, y).is_pure_black()) << row.what << " beyond its tip at " << x << "," << y;
    }
}

}  // namespace
