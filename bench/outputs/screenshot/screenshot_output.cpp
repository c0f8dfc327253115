// Drawing and writing the live panel's last frame.
#include "bench/outputs/screenshot/screenshot_output.h"

#include "bench/render/notice_band.h"
#include "bench/render/panel_renderer.h"
#include "bench/render/renderer.h"

namespace bench::live {

void ScreenshotOutput::show(const LiveFrame& frame) {
    last_views_.assign(frame.views.begin(), frame.views.end());
    last_notice_ = frame.notice;
}

void ScreenshotOutput::finish() {
    if (last_views_.empty()) return;
    RgbImage picture = draw_panel(last_views_, scale_);
    NoticeBand notice;
    notice.lay_over(picture, last_notice_, scale_);
    write_png(picture, *file_);
}

}  // namespace bench::live
