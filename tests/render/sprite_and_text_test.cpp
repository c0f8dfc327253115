// The sprite's texture turns anticlockwise by its rotation and shows only
// through its mask; text lines fill their boxes and never leave them.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "bench/render/renderer.h"
#include "synthetic_gauge.h"

namespace {

using bench::Rgb;
using bench::RgbImage;
using render_test::PaintedBitmap;
using render_test::SyntheticGauge;

constexpr Rgb dial_grey{60, 60, 60};
constexpr Rgb texture_blue{20, 30, 120};
constexpr Rgb mark_yellow{250, 230, 40};
constexpr double mark_radius_px = 40.0;
constexpr double subscale_deg_per_hpa = 3.022;

// A 101 x 101 texture (centre pixel 50) with one mark `mark_deg` clockwise from
// its top, seen through a window at the top of a 121 x 121 gauge whose texture
// centre lies at (60, 60).
RgbImage subscale(double mark_deg, double rotation_value, double rotation_scale) {
    SyntheticGauge gauge("test", 121, 121, dial_grey);
    const double rad = mark_deg * std::numbers::pi / 180.0;
    const int mark_x = static_cast<int>(std::lround(50 + mark_radius_px * std::sin(rad)));
    const int mark_y = static_cast<int>(std::lround(50 - mark_radius_px * std::cos(rad)));
    gauge.bitmaps().add(0x2000,
                        PaintedBitmap(101, 101, texture_blue).rect(mark_x - 2, mark_y - 2, 5, 5, mark_yellow).done());
    gauge.bitmaps().add(0x2003, PaintedBitmap(121, 121).rect(40, 10, 41, 20, Rgb{1, 1, 1}).done());
    gauge.sprite(0x2000, {60, 60}, rotation_value, rotation_scale);
    return bench::render_gauge(gauge.view());
}

TEST(SubscaleSprite, PositiveTurnBringsTheMarkAtThatAngleUnderTheTopIndex) {
    struct Case {
        double mark_deg, value, scale;
    };
    for (const Case& c : {Case{0.0, 0.0, 1.0}, Case{90.0, 90.0, 1.0}, Case{30.0, 30.0, 1.0}, Case{300.0, -60.0, 1.0},
                          Case{std::fmod(1013.0 * subscale_deg_per_hpa, 360.0), 1013.0, subscale_deg_per_hpa}}) {
        const RgbImage image = subscale(c.mark_deg, c.value, c.scale);
        EXPECT_EQ(image.at(60, 20), mark_yellow) << "mark at " << c.mark_deg << " turned by " << c.value * c.scale;
        EXPECT_EQ(image.at(50, 20), texture_blue) << "mark at " << c.mark_deg;
    }
}

TEST(SubscaleSprite, ShowsOnlyThroughTheMask) {
    const RgbImage image = subscale(180.0, 180.0, 1.0);
    EXPECT_EQ(image.at(60, 20), mark_yellow);
    EXPECT_EQ(image.at(60, 60), dial_grey) << "the texture's centre lies under black mask";
    EXPECT_EQ(image.at(60, 100), dial_grey);
    EXPECT_EQ(image.at(39, 20), dial_grey) << "just left of the window";
    EXPECT_EQ(image.at(40, 20), texture_blue) << "the window's first column";
}

constexpr std::uint32_t lcd_ink_bgr = 0x00070707;
constexpr std::uint32_t lcd_ground_bgr = 0x005a7b6b;
constexpr Rgb lcd_ground{107, 123, 90};
constexpr Rgb panel_grey{30, 30, 30};

struct InkBounds {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool any() const { return right >= 0; }
};

// Where the text left ink (any pixel that is not the box's ground) within `box`,
// and whether anything outside the box changed.
InkBounds ink_in(const RgbImage& image, PixelBox box, Rgb ground, bool& outside_touched) {
    InkBounds ink;
    outside_touched = false;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const bool inside = x >= box.x && y >= box.y && x < box.x + box.width && y < box.y + box.height;
            if (!inside) {
                outside_touched = outside_touched || image.at(x, y) != panel_grey;
            } else if (image.at(x, y) != ground) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
        }
    }
    return ink;
}

TEST(TextLine, FullWidthTextsFillTheirDisplayBoxesWithoutTouchingTheEdges) {
    struct Case {
        const char* display;
        PixelBox box;
        const char* face;
        std::uint32_t ink_bgr, ground_bgr;
        int max_chars;
        const char* text;
    };
    const Case cases[] = {
        {"menu line", {45, 24, 225, 50}, "Terminal", lcd_ink_bgr, lcd_ground_bgr, 9, "NL  FS98E"},
        {"menu line with a point", {45, 24, 225, 50}, "Terminal", lcd_ink_bgr, lcd_ground_bgr, 9, "CS  100.0"},
        {"average climb", {40, 10, 100, 44}, "Terminal", lcd_ink_bgr, lcd_ground_bgr, 4, "-4.5"},
        {"radio", {75, 10, 90, 36}, "Arial Narrow", 0x0063ff63, 0x000f0f0f, 6, "136.975"},
        {"radio", {75, 10, 90, 36}, "Arial Narrow", 0x0063ff63, 0x000f0f0f, 6, "118.00"},
    };
    for (const Case& c : cases) {
        SyntheticGauge gauge("test", 300, 90, panel_grey);
        gauge.string(c.box, c.ink_bgr, c.ground_bgr, c.face, c.max_chars, c.text);
        const RgbImage image = bench::render_gauge(gauge.view());
        const Rgb ground{static_cast<std::uint8_t>(c.ground_bgr & 0xFF),
                         static_cast<std::uint8_t>(c.ground_bgr >> 8 & 0xFF),
                         static_cast<std::uint8_t>(c.ground_bgr >> 16 & 0xFF)};
        bool outside_touched = false;
        const InkBounds ink = ink_in(image, c.box, ground, outside_touched);
        ASSERT_TRUE(ink.any()) << c.display << " \"" << c.text << "\"";
        EXPECT_FALSE(outside_touched) << c.display;
        if (std::string(c.text).size() <= static_cast<std::size_t>(c.max_chars)) {
            EXPECT_GT(ink.left, c.box.x) << c.display << " \"" << c.text << "\"";
            EXPECT_LT(ink.right, c.box.x + c.box.width - 1) << c.display << " \"" << c.text << "\"";
        }
        EXPECT_GT(ink.top, c.box.y) << c.display;
        EXPECT_LT(ink.bottom, c.box.y + c.box.height - 1) << c.display;
        // Figures as a panel display shows them: over half the box's height, centred.
        EXPECT_GT(ink.bottom - ink.top + 1, c.box.height / 2) << c.display;
        const double ink_middle = (ink.top + ink.bottom + 1) / 2.0;
        EXPECT_NEAR(ink_middle, c.box.y + c.box.height / 2.0, 3.0) << c.display;
        const double ink_centre = (ink.left + ink.right + 1) / 2.0;
        EXPECT_NEAR(ink_centre, c.box.x + c.box.width / 2.0, 4.0) << c.display << " \"" << c.text << "\"";
    }
}

TEST(TextLine, OverlongTextIsCutAtTheBoxAndEmptyTextLeavesTheGround) {
    SyntheticGauge gauge("test", 300, 90, panel_grey);
    const PixelBox box{45, 24, 225, 50};
    const std::size_t line = gauge.string(box, lcd_ink_bgr, lcd_ground_bgr, "Terminal", 9, "WWWWWWWWWWWWWWWWWWWW");
    bool outside_touched = false;
    const InkBounds ink = ink_in(bench::render_gauge(gauge.view()), box, lcd_ground, outside_touched);
    EXPECT_FALSE(outside_touched);
    EXPECT_TRUE(ink.any());

    gauge.element(line).text.clear();
    const InkBounds none = ink_in(bench::render_gauge(gauge.view()), box, lcd_ground, outside_touched);
    EXPECT_FALSE(none.any()) << "an empty text shows the display's ground colour only";
    EXPECT_FALSE(outside_touched);
}

}  // namespace
