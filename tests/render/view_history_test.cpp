// The frames' views kept for pictures drawn later: played back, every frame
// draws as it did when it was shown, even after the module has changed its
// records since.
#include "bench/outputs/folder/view_history.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "bench/render/renderer.h"
#include "synthetic_gauge.h"

namespace {

using bench::GaugeView;
using bench::RgbImage;
using render_test::PaintedBitmap;
using render_test::SyntheticGauge;
using render_test::white;

constexpr bench::Rgb dial_grey{60, 60, 60};

TEST(ViewHistory, PlayedBackFramesDrawAsTheyWereShown) {
    SyntheticGauge gauge("test", 120, 120, dial_grey);
    gauge.bitmaps().add(0x2000, PaintedBitmap(50, 11).rect(5, 4, 41, 3, white).done());
    const std::size_t needle = gauge.needle(0x2000, {60, 60}, {5, 5}, 0.0);
    const std::size_t text = gauge.string({10, 90, 100, 20}, 0x00ffffff, 0x00000000, "Arial", 6, "");
    // What the module does frame by frame: the needle turns, the text changes, the
    // needle is hidden by its record's bit (the host's view copies the bit) and shown again.
    struct Frame {
        double angle_deg;
        const char* text;
        bool hidden;
    };
    const Frame frames[] = {{10.0, "1.5", false}, {95.0, "1.5", false}, {95.0, "-0.3", true}, {200.0, "-0.3", false},
                            {200.0, "-0.3", false}};
    bench::folder::ViewHistory history;
    std::vector<RgbImage> shown;
    for (const Frame& frame : frames) {
        gauge.element(needle).angle_deg = frame.angle_deg;
        gauge.element(text).text = frame.text;
        if (frame.hidden) gauge.record(needle).image_flags |= image_hidden;
        else gauge.record(needle).image_flags &= ~image_hidden;
        gauge.element(needle).hidden = frame.hidden;
        shown.push_back(bench::render_gauge(gauge.view()));
        history.add(std::span(&gauge.view(), 1));
    }
    ASSERT_NE(shown[2].pixels, shown[1].pixels) << "the hidden needle must show in the picture";
    // At the end the module hides the needle in its record again.
    gauge.record(needle).image_flags |= image_hidden;

    ASSERT_EQ(history.frames(), std::size(frames));
    std::size_t played = 0;
    history.play([&](std::size_t frame, std::span<const GaugeView> views) {
        ASSERT_EQ(frame, played++);
        ASSERT_EQ(views.size(), 1u);
        EXPECT_EQ(views[0].elements[text].text, frames[frame].text) << "frame " << frame;
        EXPECT_EQ(bench::render_gauge(views[0]).pixels, shown[frame].pixels) << "frame " << frame;
    });
    EXPECT_EQ(played, std::size(frames));
}

TEST(ViewHistory, RefusesAPanelWhoseGaugesChange) {
    SyntheticGauge gauge("test", 40, 40, dial_grey);
    bench::folder::ViewHistory history;
    history.add(std::span(&gauge.view(), 1));
    SyntheticGauge other("other", 40, 40, dial_grey);
    EXPECT_THROW(history.add(std::span(&other.view(), 1)), std::invalid_argument);
    const GaugeView two[] = {gauge.view(), gauge.view()};
    EXPECT_THROW(history.add(two), std::invalid_argument);
    gauge.bitmaps().add(0x2000, PaintedBitmap(10, 10).rect(0, 0, 10, 3, white).done());
    gauge.needle(0x2000, {20, 20}, {0, 0}, 0.0);
    EXPECT_THROW(history.add(std::span(&gauge.view(), 1)), std::invalid_argument) << "an element more";
}

}  // namespace
