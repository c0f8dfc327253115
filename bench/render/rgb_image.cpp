// Compositing of one colour over one pixel of a premultiplied picture.
#include "bench/render/rgb_image.h"

#include <algorithm>
#include <cmath>

namespace bench {

namespace {
std::uint8_t mix_channel(std::uint8_t under, std::uint8_t over, double coverage) {
    const double mixed = over * coverage + under * (1.0 - coverage);
    return static_cast<std::uint8_t>(std::clamp(std::lround(mixed), 0L, 255L));
}
}  // namespace

void RgbImage::blend(int x, int y, Rgb colour, double coverage) {
    if (!contains(x, y) || !(coverage > 0.0)) {
        return;
    }
    coverage = std::min(coverage, 1.0);
    const std::size_t i = index(x, y);
    Rgb& under = pixels[i];
    under = {mix_channel(under.r, colour.r, coverage), mix_channel(under.g, colour.g, coverage),
             mix_channel(under.b, colour.b, coverage)};
    const double covered = 255.0 * coverage + alpha[i] * (1.0 - coverage);
    alpha[i] = static_cast<std::uint8_t>(std::clamp(std::lround(covered), 0L, 255L));
}

}  // namespace bench
