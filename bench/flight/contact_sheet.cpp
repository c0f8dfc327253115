// Shrinking panel pictures and laying them out with captions.
#include "bench/flight/contact_sheet.h"

#include <algorithm>

#include "bench/flight/chart_canvas.h"

namespace bench::flight {
namespace {

constexpr Rgb sheet_paper{30, 31, 34};
constexpr Rgb caption_ink{225, 225, 220};
constexpr int margin_px = 16;
constexpr int gap_px = 10;
constexpr int caption_px = 22;
constexpr int title_px = 44;

}  // namespace

RgbImage shrink(const RgbImage& picture, int factor) {
    const int width = picture.width / factor;
    const int height = picture.height / factor;
    RgbImage small(width, height);
    const int block = factor * factor;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int r = 0, g = 0, b = 0, a = 0;
            for (int dy = 0; dy < factor; ++dy) {
                for (int dx = 0; dx < factor; ++dx) {
                    const Rgb c = picture.at(x * factor + dx, y * factor + dy);
                    r += c.r;
                    g += c.g;
                    b += c.b;
                    a += picture.alpha_at(x * factor + dx, y * factor + dy);
                }
            }
            const std::size_t i = small.index(x, y);
            small.pixels[i] = Rgb{static_cast<std::uint8_t>((r + block / 2) / block),
                                  static_cast<std::uint8_t>((g + block / 2) / block),
                                  static_cast<std::uint8_t>((b + block / 2) / block)};
            small.alpha[i] = static_cast<std::uint8_t>((a + block / 2) / block);
        }
    }
    return small;
}

RgbImage draw_contact_sheet(const std::string& title, const std::vector<Thumbnail>& thumbnails, int columns) {
    int cell_width = 1, cell_height = 1;
    for (const Thumbnail& thumbnail : thumbnails) {
        cell_width = std::max(cell_width, thumbnail.picture.width);
        cell_height = std::max(cell_height, thumbnail.picture.height);
    }
    const int count = static_cast<int>(thumbnails.size());
    const int rows = std::max((count + columns - 1) / columns, 1);
    const int width = 2 * margin_px + columns * cell_width + (columns - 1) * gap_px;
    const int height = title_px + margin_px + rows * (cell_height + caption_px) + (rows - 1) * gap_px;
    ChartCanvas canvas(width, height, sheet_paper);
    canvas.text(margin_px, title_px / 2.0 + 4.0, 16.0, caption_ink, title, true);
    for (int i = 0; i < count; ++i) {
        const Thumbnail& thumbnail = thumbnails[static_cast<std::size_t>(i)];
        const int left = margin_px + (i % columns) * (cell_width + gap_px);
        const int top = title_px + (i / columns) * (cell_height + caption_px + gap_px);
        for (int y = 0; y < thumbnail.picture.height; ++y) {
            for (int x = 0; x < thumbnail.picture.width; ++x) {
                canvas.image().put(left + x, top + y, thumbnail.picture.at(x, y));
            }
        }
        canvas.centred_text(left + cell_width / 2.0, top + cell_height + caption_px / 2.0, 11.0, caption_ink,
                            thumbnail.caption);
    }
    return std::move(canvas.image());
}

}  // namespace bench::flight
