// The renderer draws each element kind as the host does: needles turned about
// their pivot with clean edges, icons from their series, the sprite through its
// mask, and the hidden bit.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "bench/render/renderer.h"
#include "synthetic_gauge.h"

namespace {

using bench::Rgb;
using bench::RgbImage;
using render_test::PaintedBitmap;
using render_test::SyntheticGauge;
using render_test::white;

constexpr Rgb dial_red{180, 20, 20};
constexpr int needle_length_px = 40;

// A white needle 3 px thick reaching 40 px to the right of its pivot (5, 5),
// on transparent black, over a dark red dial with the pivot at (60, 60).
class NeedleOnDial : public ::testing::Test {
protected:
    NeedleOnDial() : gauge("test", 120, 120, dial_red) {
        gauge.bitmaps().add(0x2000, PaintedBitmap(50, 11).rect(5, 4, needle_length_px + 1, 3, white).done());
    }
    RgbImage draw_at(double angle_deg) {
        gauge.needle(0x2000, {60, 60}, {5, 5}, angle_deg);
        return bench::render_gauge(gauge.view());
    }
    static Rgb along(const RgbImage& image, double angle_deg, double radius_px) {
        const double rad = angle_deg * std::numbers::pi / 180.0;
        return image.at(static_cast<int>(std::floor(60.5 + radius_px * std::cos(rad))),
                        static_cast<int>(std::floor(60.5 + radius_px * std::sin(rad))));
    }
    SyntheticGauge gauge;
};

TEST_F(NeedleOnDial, TurnsClockwiseFromThreeOClockAsDrawn) {
    struct Case {
        double angle_deg;
        const char* points_to;
    };
    for (const Case& c : {Case{0.0, "three o'clock"}, Case{90.0, "six o'clock"}, Case{180.0, "nine o'clock"},
                          Case{270.0, "twelve o'clock"}, Case{-45.0, "half past one"}, Case{450.0, "six o'clock"}}) {
        SyntheticGauge fresh("test", 120, 120, dial_red);
        fresh.bitmaps().add(0x2000, PaintedBitmap(50, 11).rect(5, 4, needle_length_px + 1, 3, white).done());
        fresh.needle(0x2000, {60, 60}, {5, 5}, c.angle_deg);
        const RgbImage image = bench::render_gauge(fresh.view());
        EXPECT_EQ(along(image, c.angle_deg, 35.0), white) << c.points_to;
        EXPECT_EQ(along(image, c.angle_deg + 180.0, 20.0), dial_red) << c.points_to;
        EXPECT_EQ(along(image, c.angle_deg + 90.0, 20.0), dial_red) << c.points_to;
    }
}

TEST_F(NeedleOnDial, UnturnedNeedleIsCopiedPixelForPixel) {
    const RgbImage image = draw_at(0.0);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const bool on_needle = x >= 60 && x <= 60 + needle_length_px && y >= 59 && y <= 61;
            ASSERT_EQ(image.at(x, y), on_needle ? white : dial_red) << "pixel " << x << ", " << y;
        }
    }
}

TEST_F(NeedleOnDial, TurnedEdgesBlendWithTheDialWithoutBlackFringe) {
    for (double angle : {13.0, 37.0, 128.5, 211.0, 300.0}) {
        SyntheticGauge fresh("test", 120, 120, dial_red);
        fresh.bitmaps().add(0x2000, PaintedBitmap(50, 11).rect(5, 4, needle_length_px + 1, 3, white).done());
        fresh.needle(0x2000, {60, 60}, {5, 5}, angle);
        const RgbImage image = bench::render_gauge(fresh.view());
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                // Any mix of the white needle and the red dial; black would pull red down.
                ASSERT_GE(image.at(x, y).r, dial_red.r) << "angle " << angle << " pixel " << x << ", " << y;
            }
        }
    }
}

TEST_F(NeedleOnDial, TurnedNeedleHasNoGapsAlongItsLength) {
    for (double angle = 0.0; angle < 360.0; angle += 7.0) {
        SyntheticGauge fresh("test", 120, 120, dial_red);
        fresh.bitmaps().add(0x2000, PaintedBitmap(50, 11).rect(5, 4, needle_length_px + 1, 3, white).done());
        fresh.needle(0x2000, {60, 60}, {5, 5}, angle);
        const RgbImage image = bench::render_gauge(fresh.view());
        for (double radius = 1.0; radius <= needle_length_px - 2.0; radius += 0.5) {
            ASSERT_EQ(along(image, angle, radius), white) << "angle " << angle << " radius " << radius;
        }
    }
}

TEST_F(NeedleOnDial, HiddenNeedleLeavesTheDialUntouched) {
    const RgbImage without_needle = bench::render_gauge(gauge.view());
    const std::size_t needle = gauge.needle(0x2000, {60, 60}, {5, 5}, 123.0);
    gauge.element(needle).hidden = true;
    const RgbImage hidden = bench::render_gauge(gauge.view());
    EXPECT_EQ(hidden.pixels, without_needle.pixels);
    gauge.element(needle).hidden = false;
    EXPECT_NE(bench::render_gauge(gauge.view()).pixels, without_needle.pixels);
}

TEST_F(NeedleOnDial, NeedleWithoutAFiniteAngleIsNotDrawn) {
    const RgbImage without_needle = bench::render_gauge(gauge.view());
    constexpr double infinite = std::numeric_limits<double>::infinity();
    for (double angle : {std::nan(""), infinite, -infinite}) {
        SyntheticGauge fresh("test", 120, 120, dial_red);
        fresh.bitmaps().add(0x2000, PaintedBitmap(50, 11).rect(5, 4, needle_length_px + 1, 3, white).done());
        fresh.needle(0x2000, {60, 60}, {5, 5}, angle);
        EXPECT_EQ(bench::render_gauge(fresh.view()).pixels, without_needle.pixels) << angle;
    }
}

// Three icon images, each a square of its own colour, at base 0x5000 + 3k.
class IconSeries : public ::testing::Test {
protected:
    IconSeries() : gauge("test", 40, 40, dial_red) {
        for (int k = 0; k < 3; ++k) {
            gauge.bitmaps().add(0x5000 + 3 * k, PaintedBitmap(10, 10).rect(2, 2, 6, 6, colours[k]).done());
        }
    }
    static constexpr Rgb colours[3] = {{0, 200, 0}, {0, 0, 200}, {200, 200, 0}};
    SyntheticGauge gauge;
};

TEST_F(IconSeries, ShowsImageKAtBasePlusThreeKAndNothingOutsideTheSeries) {
    const RgbImage empty = bench::render_gauge(gauge.view());
    struct Case {
        double value;
        int image;  // -1: nothing drawn
    };
    for (const Case& c : {Case{-1.0, -1}, Case{0.0, 0}, Case{1.0, 1}, Case{2.0, 2}, Case{2.9, 2}, Case{3.0, -1},
                          Case{-0.5, 0}, Case{std::nan(""), -1}, Case{1e12, -1}}) {
        SyntheticGauge fresh("test", 40, 40, dial_red);
        for (int k = 0; k < 3; ++k) {
            fresh.bitmaps().add(0x5000 + 3 * k, PaintedBitmap(10, 10).rect(2, 2, 6, 6, colours[k]).done());
        }
        fresh.icon(0x5000, {20, 10}, 3, c.value);
        const RgbImage image = bench::render_gauge(fresh.view());
        if (c.image < 0) {
            EXPECT_EQ(image.pixels, empty.pixels) << "value " << c.value;
        } else {
            EXPECT_EQ(image.at(25, 15), colours[c.image]) << "value " << c.value;
            EXPECT_EQ(image.at(20, 10), dial_red) << "black is transparent, value " << c.value;
        }
    }
}

TEST(OpaqueBackground, KeepsItsPureBlackAndCoversThePanel) {
    SyntheticGauge gauge("test", 8, 8, Rgb{0, 0, 0}, 0);
    const RgbImage image = bench::render_gauge(gauge.view());
    EXPECT_EQ(image.at(3, 3), (Rgb{0, 0, 0}));
    EXPECT_EQ(image.alpha_at(3, 3), 255);
    SyntheticGauge transparent("test", 8, 8, Rgb{0, 0, 0}, image_transparent_black);
    EXPECT_EQ(bench::render_gauge(transparent.view()).alpha_at(3, 3), 0);
}

TEST(MissingBitmap, IsNamedWithTheModuleAndTheElement) {
    SyntheticGauge gauge("altrimo", 20, 20, dial_red);
    gauge.needle(0x3000, {10, 10}, {1, 1}, 0.0);
    try {
        bench::render_gauge(gauge.view());
        FAIL() << "no error for a missing bitmap";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "altrimo: element 2 draws bitmap 0x3000, which the module does not carry");
    }
}

}  // namespace
