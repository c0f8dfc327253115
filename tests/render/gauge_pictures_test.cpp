// The instruments as the bench draws them from their own modules: needles,
// knob and subscale point where the records say, hidden and empty elements
// draw nothing, and the painted dials carry their marks where the needles go.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "panel_fixture.h"

namespace {

using bench::PointPx;
using bench::RgbImage;
using bench::pixel_centre;
using render_test::FlyingPanel;
using render_test::distance_from_ray;
using render_test::luminance;
using render_test::needle_tip;

constexpr double tip_tolerance_px = 1.5;

// Chain indexes (from 0 at the background) of the elements the tests look at.
constexpr std::size_t vario_knob = 4, vario_dial_face = 6, vario_average_climb = 7, vario_needle = 12;
constexpr std::size_t altimeter_subscale = 1, altimeter_long_needle = 3;
constexpr std::size_t airspeed_needle = 1, plain_vario_needle = 1;

class ElectronicVario : public ::testing::Test {
protected:
    ElectronicVario() : vario(panel.session.load("zendavar")) {
        panel.session.set_variable(bench::token::airspeed_kt, 50.0);
        panel.session.set_variable(bench::token::vertical_speed_256, 0.0);
        panel.fly(2);
    }
    void switch_on_and_start_up() {
        ASSERT_TRUE(vario.click(90, 460));
        panel.fly(170);  // the start-up sequence ends after 15 whole seconds
    }
    PointPx tip() {
        const PointPx pivot = pixel_centre(165, 171);
        return needle_tip(panel.picture(vario), panel.picture_without(vario, vario_needle), pivot);
    }
    FlyingPanel panel;
    bench::LoadedGauge& vario;
};

TEST_F(ElectronicVario, NeedlePointsAtNineOClockAtZeroAndToTheUpperStopAtPlusFive) {
    switch_on_and_start_up();
    ASSERT_EQ(vario.view().elements[vario_needle].value, 0.0);
    EXPECT_LE(distance_from_ray(tip(), pixel_centre(165, 171), pixel_centre(39, 170)), tip_tolerance_px);

    panel.session.set_variable(bench::token::vertical_speed_256, 3072.0);  // 12 m/s
    panel.fly(120);
    ASSERT_EQ(vario.view().elements[vario_needle].value, 1280.0);
    EXPECT_LE(distance_from_ray(tip(), pixel_centre(165, 171), pixel_centre(264, 88)), tip_tolerance_px);
}

TEST_F(ElectronicVario, KnobMarkPointsToTwelveOClockAtItemFive) {
    ASSERT_TRUE(vario.click(110, 650));  // one item on from the default item 4
    panel.fly(1);
    // The white index bar is the only bright part of the knob between its hub and its rim.
    const RgbImage picture = panel.picture(vario);
    const PointPx pivot = pixel_centre(108, 656);
    double sum_x = 0.0, sum_y = 0.0;
    for (int y = 656 - 20; y <= 656 + 20; ++y) {
        for (int x = 108 - 20; x <= 108 + 20; ++x) {
            const PointPx here = pixel_centre(x, y);
            const double radius = std::hypot(here.x - pivot.x, here.y - pivot.y);
            if (radius < 5.0 || radius > 19.0 || luminance(picture.at(x, y)) < 150) continue;
            sum_x += (here.x - pivot.x) / radius;
            sum_y += (here.y - pivot.y) / radius;
        }
    }
    const double mark_deg = std::atan2(sum_y, sum_x) * 180.0 / std::numbers::pi;
    EXPECT_NEAR(mark_deg, -90.0, 2.0) << "clockwise from three o'clock";
}

TEST_F(ElectronicVario, SwitchedOffShowsNoNeedleNoDialFaceAndEmptyDisplays) {
    const bench::GaugeView view = vario.view();
    ASSERT_TRUE(view.elements[vario_needle].hidden);
    ASSERT_EQ(view.elements[vario_dial_face].value, -1.0);
    const RgbImage picture = panel.picture(vario);
    EXPECT_EQ(picture.pixels, panel.picture_without(vario, vario_needle).pixels) << "the hidden needle";
    EXPECT_EQ(picture.pixels, panel.picture_without(vario, vario_dial_face).pixels) << "the dial face at -1";
}

// The average-climb figures lie right of the needle's pivot, in a box that
// the needle's hub reaches into: the figures, and the minus sign of a sink
// above all, keep clear of the hub.
TEST_F(ElectronicVario, AverageSinkShowsItsMinusSignClearOfTheNeedleHub) {
    switch_on_and_start_up();
    panel.session.set_variable(bench::token::vertical_speed_256, -512.0);  // 2 m/s sink
    panel.fly(60);
    bench::GaugeView with_text = vario.view();
    ASSERT_EQ(with_text.elements[vario_average_climb].text.substr(0, 2), "-0");
    with_text.elements[vario_needle].hidden = true;
    bench::GaugeView without_text = with_text;
    without_text.elements[vario_average_climb].text.clear();
    const bench::RgbImage text = panel.renderer.render(with_text), ground = panel.renderer.render(without_text);

    const PointPx pivot = pixel_centre(165, 171);
    constexpr double hub_radius_px = 13.0;   // the needle bitmap's reach above its pivot
    double leftmost_x = INFINITY;
    int under_hub = 0;
    for (int y = 147; y < 147 + 44; ++y) {
        for (int x = 140; x < 140 + 100; ++x) {
            if (text.pixels[text.index(x, y)] == ground.pixels[ground.index(x, y)]) continue;
            const PointPx here = pixel_centre(x, y);
            leftmost_x = std::min(leftmost_x, here.x);
            under_hub += std::hypot(here.x - pivot.x, here.y - pivot.y) <= hub_radius_px;
        }
    }
    EXPECT_EQ(under_hub, 0);
    EXPECT_GT(leftmost_x, pivot.x + hub_radius_px) << "the minus sign starts right of the hub";
}

TEST(Altimeter, LongNeedlePointsToTheDialsFiveAt500Metres) {
    FlyingPanel panel;
    bench::LoadedGauge& altimeter = panel.session.load("altrimo");
    panel.session.set_variable(bench::token::units, 2.0);
    panel.session.set_variable(bench::token::altitude, 500.0);
    panel.fly(1);
    const PointPx pivot = pixel_centre(158, 155);
    const PointPx tip = needle_tip(panel.picture(altimeter), panel.picture_without(altimeter, altimeter_long_needle),
                                   pivot);
    EXPECT_LE(distance_from_ray(tip, pivot, pixel_centre(158, 0)), tip_tolerance_px);
}

TEST(Altimeter, SubscaleShowsThe1013MarkAtTheTopAt1013Point25) {
    FlyingPanel panel;
    bench::LoadedGauge& altimeter = panel.session.load("altrimo");
    panel.session.set_variable(bench::token::pressure_setting_hpa, 1013.25);
    panel.fly(1);
    const RgbImage picture = panel.picture(altimeter);
    const RgbImage without = panel.picture_without(altimeter, altimeter_subscale);
    // Along the arc through the outer ends of the hectopascal marks, where every mark reaches.
    const PointPx centre = pixel_centre(157, 157);
    constexpr double scan_radius_px = 108.0;
    constexpr double deg_per_hpa = 3.022;
    const auto mark_x = [&](double hpa_from_setting) {
        return centre.x + scan_radius_px * std::sin(hpa_from_setting * deg_per_hpa * std::numbers::pi / 180.0);
    };
    for (double hpa : {1012.0, 1013.0, 1014.0}) {
        const double expected_x = mark_x(hpa - 1013.25);
        const int y = static_cast<int>(std::floor(centre.y - scan_radius_px));
        double weight = 0.0, weighted_x = 0.0;
        for (int x = static_cast<int>(std::floor(expected_x - 2.5)); x <= static_cast<int>(expected_x + 2.5); ++x) {
            ASSERT_NE(picture.at(x, y), without.at(x, y)) << "the subscale shows through the window at x " << x;
            const double brightness = std::max(0, luminance(picture.at(x, y)) - 60);
            weight += brightness;
            weighted_x += brightness * (x + 0.5);
        }
        ASSERT_GT(weight, 0.0) << hpa << " hPa";
        EXPECT_NEAR(weighted_x / weight, expected_x, 1.0) << hpa << " hPa";
    }
}

TEST(AirspeedIndicator, NeedlePointsAlongRowNineOnItsSecondTurnAt139Knots) {
    FlyingPanel panel;
    bench::LoadedGauge& airspeed = panel.session.load("fartelo");
    panel.session.set_variable(bench::token::airspeed_kt, 139.0);
    panel.fly(60);  // ten degrees an update through some 430 degrees
    ASSERT_EQ(airspeed.view().elements[airspeed_needle].value, 139.0);
    const PointPx pivot = pixel_centre(119, 121);
    const PointPx tip = needle_tip(panel.picture(airspeed), panel.picture_without(airspeed, airspeed_needle), pivot);
    EXPECT_LE(distance_from_ray(tip, pivot, pixel_centre(64, 137)), tip_tolerance_px);
}

// The plain variometer's pointer is centred on row 12 of its bitmap, a pixel
// beside its pivot (13, 13), so its tip may lie a pixel further off the row's line.
constexpr double plain_vario_tip_tolerance_px = tip_tolerance_px + 1.0;

TEST(PlainVario, NeedlePointsAtNineOClockAtZeroAndToTheClimbStopAtPlusFive) {
    FlyingPanel panel;
    bench::LoadedGauge& vario = panel.session.load("pollavar");
    panel.fly(3);
    const PointPx pivot = pixel_centre(119, 116);
    const auto tip = [&] {
        return needle_tip(panel.picture(vario), panel.picture_without(vario, plain_vario_needle), pivot);
    };
    ASSERT_EQ(vario.view().elements[plain_vario_needle].value, 0.0);
    EXPECT_LE(distance_from_ray(tip(), pivot, pixel_centre(36, 116)), plain_vario_tip_tolerance_px);

    panel.session.set_variable(bench::token::vertical_speed_256, 1536.0);
    panel.fly(40);
    ASSERT_EQ(vario.view().elements[plain_vario_needle].value, 1280.0);
    EXPECT_LE(distance_from_ray(tip(), pivot, pixel_centre(180, 59)), plain_vario_tip_tolerance_px);
}

// In the needle's direction, at the radius of its scale where only the
// figured marks reach (not the short ones between them), the painted dial
// carries the mark of the value the needle shows.
struct DialMarkCase {
    const char* module;
    std::int32_t token;
    double value;              // in the variable's unit
    std::size_t needle;
    PixelPoint pivot;
    double scale_from_px, scale_to_px;
    const char* mark;
};

TEST(PaintedDial, CarriesItsMarksWhereTheNeedlePoints) {
    const DialMarkCase cases[] = {
        {"fartelo", bench::token::airspeed_kt, 100.0 / 1.852, airspeed_needle, {119, 121}, 87, 93, "100 km/h"},
        {"fartelo", bench::token::airspeed_kt, 60.0 / 1.852, airspeed_needle, {119, 121}, 87, 93, "60 km/h"},
        {"fartelo", bench::token::airspeed_kt, 200.0 / 1.852, airspeed_needle, {119, 121}, 50, 55,
         "200 km/h, inner circle"},
        {"pollavar", bench::token::vertical_speed_256, 0.0, plain_vario_needle, {119, 116}, 84, 90, "0 m/s"},
        {"pollavar", bench::token::vertical_speed_256, -1280.0 / 0.9, plain_vario_needle, {119, 116}, 84, 90,
         "-5 m/s"},
        {"pollavar", bench::token::vertical_speed_256, 512.0 / 0.9, plain_vario_needle, {119, 116}, 84, 90,
         "+2 m/s"},
    };
    for (const DialMarkCase& c : cases) {
        FlyingPanel panel;
        bench::LoadedGauge& gauge = panel.session.load(c.module);
        panel.session.set_variable(c.token, c.value);
        panel.fly(80);
        const PointPx pivot = pixel_centre(c.pivot.x, c.pivot.y);
        const RgbImage dial = panel.picture_without(gauge, c.needle);
        const PointPx tip = needle_tip(panel.picture(gauge), dial, pivot);
        const double reach = std::hypot(tip.x - pivot.x, tip.y - pivot.y);
        const double ux = (tip.x - pivot.x) / reach, uy = (tip.y - pivot.y) / reach;
        int brightest = 0;
        // Within two pixels either side: a pointer may run a pixel beside its pivot.
        for (double radius = c.scale_from_px; radius <= c.scale_to_px; radius += 1.0) {
            for (double beside = -2.0; beside <= 2.0; beside += 1.0) {
                const int x = static_cast<int>(std::floor(pivot.x + radius * ux - beside * uy));
                const int y = static_cast<int>(std::floor(pivot.y + radius * uy + beside * ux));
                brightest = std::max(brightest, luminance(dial.at(x, y)));
            }
        }
        EXPECT_GT(brightest, 200) << c.mark;
    }
}

}  // namespace
