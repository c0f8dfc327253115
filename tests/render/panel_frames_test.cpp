// The panel of the five instruments: drawn at their real relative sizes,
// directly at any scale, and a frame drawn over the last one (only what
// changed) equals the whole frame drawn afresh, to the last bit of rounding.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "bench/render/panel_renderer.h"
#include "panel_fixture.h"

namespace {

using bench::GaugeView;
using bench::PanelRenderer;
using bench::PointPx;
using bench::RgbImage;
using render_test::FlyingPanel;

constexpr std::size_t airspeed = 2, altimeter = 3;
constexpr std::size_t airspeed_needle = 1;

class FivePanel : public ::testing::Test {
protected:
    FivePanel() {
        for (const char* name : {"zendavar", "pollavar", "fartelo", "altrimo", "radiqon"}) {
            gauges.push_back(&panel.session.load(name));
        }
        panel.session.set_variable(bench::token::airspeed_kt, 50.0);
        panel.session.set_variable(bench::token::altitude, 800.0);
        gauges[0]->click(90, 460);  // the variometer's power switch
        panel.fly(170);
    }
    std::vector<GaugeView> views() const {
        std::vector<GaugeView> all;
        for (const bench::LoadedGauge* gauge : gauges) all.push_back(gauge->view());
        return all;
    }
    FlyingPanel panel;
    std::vector<bench::LoadedGauge*> gauges;
};

TEST_F(FivePanel, TheSixtyMillimetreAltimeterIsSmallerThanTheEightyMillimetreAirspeedIndicator) {
    const std::vector<GaugeView> all = views();
    ASSERT_GT(all[altimeter].background_width, all[airspeed].background_width) << "its bitmap is the larger";
    const PanelRenderer renderer(all);
    const bench::PixelRect size = renderer.layout().size_at(1.0);
    const bench::PanelPlacement placement = renderer.placement(size.width, size.height);
    EXPECT_NEAR(placement.gauge_rect(altimeter).width, placement.gauge_rect(airspeed).width * 60.0 / 80.0, 1.0);
    EXPECT_EQ(placement.gauge_rect(0).width, all[0].background_width) << "the largest keeps its bitmap size";
}

TEST_F(FivePanel, AFrameDrawnOverTheLastEqualsTheWholeFrameDrawnAfresh) {
    PanelRenderer renderer(views());
    const bench::PixelRect size = renderer.layout().size_at(1.0);
    // A window's rows may be longer than the panel is wide.
    constexpr int padding_px = 3;
    const int row_px = size.width + padding_px;
    std::vector<std::uint32_t> window(static_cast<std::size_t>(row_px) * size.height, 0xDEADBEEFu);
    const bench::PanelTarget target{window.data(), size.width, size.height, row_px * 4};
    renderer.draw(views(), target);
    EXPECT_TRUE(renderer.draw(views(), target).empty()) << "nothing changed, nothing drawn";

    struct Move {
        const char* what;
        int token;
        double value;
    };
    for (const Move& move : {Move{"climb", bench::token::vertical_speed_256, 700.0},
                             Move{"airspeed", bench::token::airspeed_kt, 95.0},
                             Move{"altitude", bench::token::altitude, 2300.0},
                             Move{"sink", bench::token::vertical_speed_256, -900.0}}) {
        panel.session.set_variable(move.token, move.value);
        panel.fly(30);
        const std::span<const bench::PixelRect> changed = renderer.draw(views(), target);
        ASSERT_FALSE(changed.empty()) << move.what;
        long changed_pixels = 0;
        for (const bench::PixelRect& rect : changed) changed_pixels += long(rect.width) * rect.height;
        EXPECT_LT(changed_pixels, long(size.width) * size.height / 4) << move.what << ": only what moved";
        const RgbImage afresh = renderer.picture(views());
        ASSERT_EQ(afresh.width, size.width);
        ASSERT_EQ(afresh.height, size.height);
        // Pixman steps its sampling point along each span, so a turned bitmap
        // drawn from another starting pixel may put a sample 1/65536 of a pixel
        // elsewhere, and its 7-bit bilinear weights then move by 1/128: up to
        // two levels across a needle's sharp edge, on a few pixels.
        int largest_difference = 0;
        long differing_pixels = 0;
        bool padding_kept = true;
        for (int y = 0; y < size.height; ++y) {
            for (int x = 0; x < row_px; ++x) {
                const std::uint32_t drawn = window[static_cast<std::size_t>(y) * row_px + x];
                if (x >= size.width) {
                    padding_kept = padding_kept && drawn == 0xDEADBEEFu;
                    continue;
                }
                if (afresh.pixels[afresh.index(x, y)] != drawn) ++differing_pixels;
                for (int shift : {0, 8, 16, 24}) {
                    const int a = afresh.pixels[afresh.index(x, y)] >> shift & 0xFF, b = drawn >> shift & 0xFF;
                    largest_difference = std::max(largest_difference, std::abs(a - b));
                }
            }
        }
        EXPECT_LE(largest_difference, 2) << move.what;
        EXPECT_LT(differing_pixels, long(size.width) * size.height / 1000) << move.what << ": a few edge pixels";
        EXPECT_TRUE(padding_kept) << move.what << ": nothing drawn beyond the rows' width";
    }
}

TEST_F(FivePanel, IsDrawnDirectlyAtTwiceTheSizeWithTheNeedleWhereItWas) {
    PanelRenderer renderer(views());
    std::vector<GaugeView> hidden = views();
    hidden[airspeed].elements[airspeed_needle].hidden = true;
    std::vector<PointPx> tips;
    for (const double scale : {1.0, 2.0}) {
        const RgbImage with = renderer.picture(views(), scale);
        const RgbImage without = renderer.picture(hidden, scale);
        const bench::PixelRect rect = renderer.placement(with.width, with.height).gauge_rect(airspeed);
        const PointPx pivot{rect.x + rect.width / 2.0, rect.y + rect.height / 2.0};
        tips.push_back(render_test::needle_tip(with, without, pivot));
    }
    EXPECT_NEAR(tips[1].x, 2.0 * tips[0].x, 2.5);
    EXPECT_NEAR(tips[1].y, 2.0 * tips[0].y, 2.5);
}

TEST_F(FivePanel, RefusesViewsOfOtherGauges) {
    PanelRenderer renderer(views());
    std::vector<GaugeView> fewer = views();
    fewer.pop_back();
    EXPECT_THROW(renderer.picture(fewer), std::invalid_argument);
    std::vector<GaugeView> swapped = views();
    std::swap(swapped[0], swapped[1]);
    EXPECT_THROW(renderer.picture(swapped), std::invalid_argument);
}

}  // namespace
