// The notice a live panel shows over its middle ("PAUSED", "no data from
// FlightGear"): a dark band across the panel with the text in amber, drawn
// at the size of the picture it lies on.
#pragma once

#include <string>

#include "bench/render/rgb_image.h"
#include "bench/render/text_painter.h"

namespace bench {

class NoticeBand {
public:
    // The band for a picture `width` pixels wide, drawn at `scale` (the
    // panel's pixels per pixel at scale 1). Kept until the text or size changes.
    const RgbImage& band(const std::string& text, int width, double scale);

    // Lays the band over the middle of `picture`, which shows the panel at `scale`.
    void lay_over(RgbImage& picture, const std::string& text, double scale);

private:
    TextPainter text_;
    RgbImage band_;
    std::string drawn_text_;
    double drawn_scale_ = 0.0;
};

}  // namespace bench
