// Text on the gauge pictures, through Cairo's FreeType font faces from the
// fonts that the font lookup finds: the string elements' boxes as a panel display
// shows them, the figures of the dials the bench paints, and the labels of the
// flight's charts. Sizes come from the faces' own metrics. One TextPainter
// holds the faces it has opened.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "bench/render/cairo_handles.h"
#include "bench/render/font_lookup.h"
#include "bench/render/rgb_image.h"

namespace bench {

// A string element's box, in the record's terms (background pixels).
struct TextBox {
    int x = 0, y = 0, width = 0, height = 0;
    Rgb foreground, background;
    std::string record_face;   // "Terminal", "Arial Narrow", ...
    int max_chars = 0;         // the display's width in characters
    // The span across the box that the characters are laid out in, when not
    // the whole width: the part beside a needle's hub that lies in the box.
    std::optional<std::pair<int, int>> text_span_x;   // [from, to)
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
    // centred both ways (across its text span, if it has one), in the face
    // standing in for the record's font. Nothing is drawn outside the box.
    void draw_text_box(cairo_t* context, const TextBox& box, std::string_view text);

    // Draws a text upright and centred on `centre`, its figures `figure_height_px` high.
    void draw_label(cairo_t* context, FontChoice font, double figure_height_px, PointPx centre, Rgb colour,
                    std::string_view text);

    // How wide `text` is drawn with figures `figure_height_px` high.
    double text_width(FontChoice font, double figure_height_px, std::string_view text);

    // The file the lookup chose for a family (for tests and error messages).
    std::string font_file(FontChoice font);

private:
    struct Face {
        FontFaceHandle face;
        double figure_height_em = 0.0;   // the tallest figure, in ems
        double figure_advance_em = 0.0;  // the widest figure's advance, in ems
    };
    const Face& face(FontChoice font);
    // Sets the face on the context at the size whose figures are `figure_height_px` high.
    void use_face(cairo_t* context, const Face& face, double figure_height_px) const;

    std::unique_ptr<FontLookup> fonts_;
    std::map<std::pair<std::string, bool>, Face> faces_;
    SurfaceHandle measuring_surface_;
    ContextHandle measuring_;
};

}  // namespace bench
