// Several gauges on one instrument panel, for a picture of the whole set.
#include <algorithm>
#include <cstdint>

#include "bench/render/renderer.h"

namespace bench {

namespace {

// Builds the panel picture in layers: grained paint over every pixel, then for each gauge from
// left to right its soft shadow and the gauge itself. The order matters, because the shadow
// darkens what is already there and the gauge must cover the part beneath it. grain_at depends
// only on the coordinates, so equal input gives equal pictures.
constexpr Rgb panel_paint{44, 45, 48};
constexpr int paint_grain = 5;           // crinkle finish: brightness varies by up to this much
constexpr int shadow_offset_px = 3;
constexpr int shadow_blur_px = 4;
constexpr double shadow_strength = 0.55;

// A fixed pseudo-random grain, the same in every picture.
int grain_at(int x, int y) {
    std::uint32_t hash = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
    hash ^= hash >> 13;
    hash *= 0x5bd1e995u;
    hash ^= hash >> 15;
    // The remainder runs from 0 to 10, which makes the grain -5 to 5.
    return static_cast<int>(hash % (2 * paint_grain + 1)) - paint_grain;
}

std::uint8_t clamp_channel(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }

// The gauge's coverage, spread and shifted: the shadow it casts on the panel.
std::vector<double> cast_shadow(const RgbImage& gauge) {
    // The blur reaches 4 pixels beyond the gauge on each side; anything further out would be zero.
    const int w = gauge.width + 2 * shadow_blur_px, h = gauge.height + 2 * shadow_blur_px;
    std::vector<double> shadow(static_cast<std::size_t>(w) * h, 0.0);
    const int reach = shadow_blur_px;
    const double box = (2.0 * reach + 1.0) * (2.0 * reach + 1.0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            double sum = 0.0;
            for (int dy = -reach; dy <= reach; ++dy) {
                for (int dx = -reach; dx <= reach; ++dx) {
                    const int gx = x - shadow_blur_px + dx, gy = y - shadow_blur_px + dy;
                    if (gauge.contains(gx, gy)) {
                        sum += gauge.alpha_at(gx, gy);
                    }
                }
            }
            // Scaled to 0 to 1 over the 81 pixels of the window. On the edge column of an opaque
            // gauge, away from corners, 5 of 9 columns are covered, giving about 0.56.
            shadow[static_cast<std::size_t>(y) * w + x] = sum / (255.0 * box);
        }
    }
    return shadow;
}

}  // namespace

RgbImage compose_panel(std::span<const RgbImage> gauges, const PanelLayout& layout) {
    int row_width = 0, row_height = 0;
    for (const RgbImage& gauge : gauges) {
        row_width += gauge.width;
        row_height = std::max(row_height, gauge.height);
    }
    if (!gauges.empty()) {
        row_width += layout.gap_px * static_cast<int>(gauges.size() - 1);
    }
    RgbImage panel(row_width + 2 * layout.margin_px, row_height + 2 * layout.margin_px);
    for (int y = 0; y < panel.height; ++y) {
        for (int x = 0; x < panel.width; ++x) {
            const int grain = grain_at(x, y);
            panel.put(x, y, {clamp_channel(panel_paint.r + grain), clamp_channel(panel_paint.g + grain),
                             clamp_channel(panel_paint.b + grain)});
        }
    }
    int left = layout.margin_px;
    for (const RgbImage& gauge : gauges) {
        const int top = layout.margin_px + (row_height - gauge.height) / 2;
        const std::vector<double> shadow = cast_shadow(gauge);
        const int shadow_width = gauge.width + 2 * shadow_blur_px;
        for (int y = 0; y < gauge.height + 2 * shadow_blur_px; ++y) {
            for (int x = 0; x < shadow_width; ++x) {
                // Array column 0 lies 4 pixels left of the gauge, and the offset moves it to 1
                // pixel left; on the right the shadow reaches 7 pixels out. A margin narrower than
                // that is why panel.contains is asked below.
                const int px = left + x - shadow_blur_px + shadow_offset_px;
                const int py = top + y - shadow_blur_px + shadow_offset_px;
                const double dark = shadow[static_cast<std::size_t>(y) * shadow_width + x] * shadow_strength;
                if (panel.contains(px, py) && dark > 0.0) {
                    panel.blend(px, py, Rgb{0, 0, 0}, dark);
                }
            }
        }
        for (int y = 0; y < gauge.height; ++y) {
            for (int x = 0; x < gauge.width; ++x) {
                const double cover = gauge.alpha_at(x, y) / 255.0;
                const Rgb over = gauge.at(x, y);
                Rgb& under = panel.pixels[panel.index(left + x, top + y)];
                const auto mix = [cover](std::uint8_t gauge_channel, std::uint8_t panel_channel) {
                    // The gauge's channel is added unscaled, so it must already be multiplied by
                    // its alpha. With cover 0.2, channel 20 over paint 44 gives 20 + 35 = 55.
                    return clamp_channel(gauge_channel + static_cast<int>(panel_channel * (1.0 - cover) + 0.5));
                };
                under = {mix(over.r, under.r), mix(over.g, under.g), mix(over.b, under.b)};
            }
        }
        left += gauge.width + layout.gap_px;
    }
    return panel;
}

}  // namespace bench
