// Text drawing with Cairo over the FreeType faces the font lookup finds.
#include "bench/render/text_painter.h"

#include <algorithm>
#include <stdexcept>

#include "bench/render/font_substitutes.h"

namespace bench {

namespace {

constexpr std::string_view figures = "0123456789";

void set_colour(cairo_t* context, Rgb colour) {
    cairo_set_source_rgb(context, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0);
}

}  // namespace

TextPainter::TextPainter()
    : fonts_(std::make_unique<FontLookup>()),
      measuring_surface_(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1)),
      measuring_(make_context(measuring_surface_.get())) {}

TextPainter::~TextPainter() = default;

std::string TextPainter::font_file(FontChoice font) { return fonts_->file(font); }

const TextPainter::Face& TextPainter::face(FontChoice font) {
    const auto key = std::make_pair(std::string(font.family), font.bold);
    if (auto known = faces_.find(key); known != faces_.end()) return known->second;

    Face face;
    face.face = fonts_->face(font);
    check_cairo(cairo_font_face_status(face.face.get()), "font face for \"" + key.first + "\"");

    // The figures' height and widest advance, from the face's own outlines.
    constexpr double reference_size = 100.0;
    cairo_t* context = measuring_.get();
    cairo_set_font_face(context, face.face.get());
    cairo_set_font_size(context, reference_size);
    for (char figure : figures) {
        const char glyph_text[2] = {figure, '\0'};
        cairo_text_extents_t extents;
        cairo_text_extents(context, glyph_text, &extents);
        face.figure_height_em = std::max(face.figure_height_em, extents.height / reference_size);
        face.figure_advance_em = std::max(face.figure_advance_em, extents.x_advance / reference_size);
    }
    if (face.figure_height_em <= 0.0) {
        throw std::runtime_error("the font for \"" + key.first + "\" (" + font_file(font) + ") has no figures");
    }
    return faces_.emplace(key, std::move(face)).first->second;
}

void TextPainter::use_face(cairo_t* context, const Face& face, double figure_height_px) const {
    cairo_set_font_face(context, face.face.get());
    cairo_set_font_size(context, figure_height_px / face.figure_height_em);
    // Unhinted outlines with unrounded advances: the text keeps its shape and
    // width at every scale the panel is drawn at.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(context, options);
    cairo_font_options_destroy(options);
}

void TextPainter::draw_text_box(cairo_t* context, const TextBox& box, std::string_view text) {
    SavedState saved(context);
    cairo_rectangle(context, box.x, box.y, box.width, box.height);
    cairo_clip(context);
    set_colour(context, box.background);
    cairo_paint(context);
    if (text.empty() || box.width <= 0 || box.height <= 0) return;

    const auto [span_from, span_to] = box.text_span_x.value_or(std::pair{box.x, box.x + box.width});
    const double span_width = span_to - span_from;
    const Face& chosen = face({substitute_family(box.record_face), false});
    double figure_height = text_figure_height_of_box * box.height;
    const double line_width =
        chosen.figure_advance_em / chosen.figure_height_em * figure_height * std::max(box.max_chars, 1);
    if (line_width > text_line_width_of_box * span_width) {
        figure_height *= text_line_width_of_box * span_width / line_width;
    }
    draw_label(context, {substitute_family(box.record_face), false}, figure_height,
               {(span_from + span_to) / 2.0, box.y + box.height / 2.0}, box.foreground, text);
}

void TextPainter::draw_label(cairo_t* context, FontChoice font, double figure_height_px, PointPx centre, Rgb colour,
                             std::string_view text) {
    const std::string line(text);
    SavedState saved(context);
    use_face(context, face(font), figure_height_px);
    cairo_text_extents_t extents;
    cairo_text_extents(context, line.c_str(), &extents);
    // Centred on its advance across and on the figures' height up and down.
    cairo_move_to(context, centre.x - extents.x_advance / 2.0, centre.y + figure_height_px / 2.0);
    set_colour(context, colour);
    cairo_show_text(context, line.c_str());
}

double TextPainter::text_width(FontChoice font, double figure_height_px, std::string_view text) {
    const std::string line(text);
    cairo_t* context = measuring_.get();
    SavedState saved(context);
    use_face(context, face(font), figure_height_px);
    cairo_text_extents_t extents;
    cairo_text_extents(context, line.c_str(), &extents);
    return extents.x_advance;
}

}  // namespace bench
