// The window hands the screen only what changed: the whole window once, then
// the rectangles where needles moved, the notice band where it came or went,
// and nothing at all for a frame that looks like the last. Run on SDL's
// dummy video driver, whose window keeps its pixels in memory.
#include "bench/outputs/window/live_window.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "bench/core/host_variables.h"
#include "bench/loop/live_panel.h"
#include "tests/support/still_source.h"

namespace {

using namespace bench;
using namespace bench::loop;
using namespace bench::outputs;
using namespace bench::panel;

struct Shown {
    std::uint64_t frames = 0, pixels = 0;
};

class WindowPresentationTest : public ::testing::Test {
protected:
    WindowPresentationTest() {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        window_.emplace(panel_, whole_panel(panel_.gauges().size()), "presentation", 0.5, std::nullopt);
    }

    // Shows the panel as it is now and returns what that frame handed the screen.
    Shown show(const std::string& notice = "") {
        const WindowPresentation before = window_->presented();
        const std::vector<GaugeView> views = panel_.views();
        LiveFrame frame;
        frame.views = views;
        frame.notice = notice;
        window_->show(frame);
        const WindowPresentation after = window_->presented();
        return {after.frames - before.frames, after.pixels - before.pixels};
    }

    void fly_at(double airspeed_kt) {
        panel_.session().set_variable(token::airspeed_kt, airspeed_kt);
        for (int i = 0; i < 40; ++i) {
            panel_.session().advance_ms(55);
            panel_.session().frame();
        }
    }

    std::uint64_t window_pixels() const {
        const PixelRect size = panel_.layout().size_at(0.5);
        return static_cast<std::uint64_t>(size.width) * static_cast<std::uint64_t>(size.height);
    }

    test_support::StillSource source_;
    LivePanel panel_{source_, 1'700'000'000'000};
    std::optional<LiveWindow> window_;
};

TEST_F(WindowPresentationTest, AFrameWithoutChangeHandsTheScreenNothing) {
    fly_at(60.0);
    const Shown first = show();
    EXPECT_EQ(first.frames, 1u);
    EXPECT_EQ(first.pixels, window_pixels()) << "the first frame fills the window";

    const Shown same = show();
    EXPECT_EQ(same.frames, 0u);
    EXPECT_EQ(same.pixels, 0u);

    fly_at(95.0);
    const Shown moved = show();
    EXPECT_EQ(moved.frames, 1u);
    EXPECT_GT(moved.pixels, 0u);
    EXPECT_LT(moved.pixels, window_pixels() / 4) << "the airspeed needle's rectangles, not the window";
    EXPECT_EQ(show().pixels, 0u);
}

TEST_F(WindowPresentationTest, TheNoticeBandIsHandedWhenItComesAndGoesOnly) {
    show();
    const Shown paused = show("PAUSED");
    EXPECT_EQ(paused.frames, 1u);
    EXPECT_GT(paused.pixels, 0u);
    EXPECT_LT(paused.pixels, window_pixels() / 2) << "the band across the middle";
    EXPECT_EQ(show("PAUSED").pixels, 0u);
    const Shown resumed = show();
    EXPECT_EQ(resumed.pixels, paused.pixels) << "the panel under the band again";
    EXPECT_EQ(show().pixels, 0u);
}

}  // namespace
