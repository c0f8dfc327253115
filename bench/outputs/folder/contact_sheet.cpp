// Laying the panel's thumbnails out with captions.
#include "bench/outputs/folder/contact_sheet.h"

#include <algorithm>

#include "bench/outputs/folder/chart_canvas.h"

namespace bench::folder {
namespace {

// Sets thumbnails out in a grid of equal cells, as large as the widest and the tallest picture
// need, with a caption strip under each, and draws them through a ChartCanvas.
constexpr Rgb sheet_paper{30, 31, 34};
constexpr Rgb caption_ink{225, 225, 220};
constexpr int margin_px = 16;
constexpr int gap_px = 10;
constexpr int caption_px = 22;
constexpr int title_px = 44;

}  // namespace

RgbImage draw_contact_sheet(const std::string& title, const std::vector<Thumbnail>& thumbnails, int columns) {
    int cell_width = 1, cell_height = 1;
    for (const Thumbnail& thumbnail : thumbnails) {
        cell_width = std::max(cell_width, thumbnail.picture.width);
        cell_height = std::max(cell_height, thumbnail.picture.height);
    }
    const int count = static_cast<int>(thumbnails.size());
    // Rounds up, so 14 thumbnails in 6 columns take 3 rows; none at all still leaves one row,
    // which keeps the height positive. Columns must be at least 1.
    const int rows = std::max((count + columns - 1) / columns, 1);
    const int width = 2 * margin_px + columns * cell_width + (columns - 1) * gap_px;
    const int height = title_px + margin_px + rows * (cell_height + caption_px) + (rows - 1) * gap_px;
    ChartCanvas canvas(width, height, sheet_paper);
    canvas.text(margin_px, title_px / 2.0 + 4.0, 16.0, caption_ink, title, true);
    for (int i = 0; i < count; ++i) {
        const Thumbnail& thumbnail = thumbnails[static_cast<std::size_t>(i)];
        // Thumbnails run row by row: with 6 columns, index 7 stands in column 1 of row 1, both
        // counted from 0.
        const int left = margin_px + (i % columns) * (cell_width + gap_px);
        const int top = title_px + (i / columns) * (cell_height + caption_px + gap_px);
        canvas.picture(thumbnail.picture, left, top);
        canvas.centred_text(left + cell_width / 2.0, top + cell_height + caption_px / 2.0, 11.0, caption_ink,
                            thumbnail.caption);
    }
    return canvas.take_image();
}

}  // namespace bench::folder
