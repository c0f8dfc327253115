// Drawing and writing the live panel's last frame.
#include "bench/outputs/screenshot/screenshot_output.h"

#include "bench/render/notice_band.h"
#include "bench/render/panel_renderer.h"
#include "bench/render/renderer.h"

namespace bench::outputs {

// Keeps only the newest frame's gauge views and notice, and turns them into a picture when
// finish() runs, so that drawing and PNG writing happen once however many frames were shown.
void ScreenshotOutput::show(const loop::LiveFrame& frame) {
    last_views_.assign(frame.views.begin(), frame.views.end());
    last_notice_ = frame.notice;
}

void ScreenshotOutput::finish() {
    if (last_views_.empty()) return;
    const std::vector<GaugeView> views = panel::chosen_views(last_views_, choice_);
    std::vector<GaugeSize> sizes;
    for (const GaugeView& view : views) sizes.push_back(gauge_size(view));
    PanelRenderer renderer(views, panel::chosen_layout(sizes, choice_));
    RgbImage picture = renderer.picture(views, scale_);
    NoticeBand notice;
    // The band is laid into the finished picture's pixels, so it must come after the gauges are
    // drawn and before the file is written.
    notice.lay_over(picture, last_notice_, scale_);
    write_png(picture, *file_);
}

}  // namespace bench::outputs
