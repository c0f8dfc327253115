// Text on the gauge pictures, through fontconfig and FreeType: the string
// elements' boxes as a panel display shows them, and the figures of the dials
// the bench paints. One TextPainter holds the font machinery and its faces.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "bench/render/bitmap_drawing.h"
#include "bench/render/rgb_image.h"

namespace bench {

// A string element's box on the picture, in the record's terms.
struct TextBox {
    int x = 0, y = 0, width = 0, height = 0;
    Rgb foreground, background;
    std::string record_face;   // "Terminal", "Arial Narrow", ...
    int max_chars = 0;         // the display's width in characters
};

// How large a display's characters are drawn: figures of this height...
inline constexpr double text_figure_height_of_box = 0.62;
// ...unless a line of the display's full width would not fit this much of the box.
inline constexpr double text_line_width_of_box = 0.94;

class TextPainter {
public:
    TextPainter();
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // Fills the box with its background colour and draws the text on one line,
    // centred both ways, in the face standing in for the record's font. Nothing
    // is drawn outside the box.
    void draw_text_box(RgbImage& target, const TextBox& box, std::string_view text);

    // Draws a dial figure upright and centred on `centre`, its figures
    // `figure_height_px` high.
    void draw_label(RgbImage& target, std::string_view family, bool bold, double figure_height_px, PointPx centre,
                    Rgb colour, std::string_view text);

    // The file fontconfig chose for a family (for tests and error messages).
    std::string font_file(std::string_view family, bool bold);

private:
    struct Fonts;
    std::unique_ptr<Fonts> fonts_;
};

}  // namespace bench
