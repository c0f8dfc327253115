// Text drawing with FreeType over faces that fontconfig finds.
#include "bench/render/text_painter.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

#include "bench/render/font_substitutes.h"
#include "contract/numeric.h"

namespace bench {

namespace {

// Sizes are measured once at this pixel size and scaled, since outlines scale linearly.
constexpr int reference_size_px = 100;
constexpr std::string_view figures = "0123456789";

int round_px(double value) { return contract::truncate_to_int32(std::lround(value)); }

}  // namespace

struct TextPainter::Fonts {
    FcConfig* config = nullptr;
    FT_Library library = nullptr;
    std::map<std::pair<std::string, bool>, FT_Face> faces;

    Fonts() {
        config = FcInitLoadConfigAndFonts();
        if (config == nullptr) {
            throw std::runtime_error("fontconfig: cannot load the font configuration");
        }
        if (FT_Init_FreeType(&library) != 0) {
            FcConfigDestroy(config);
            throw std::runtime_error("FreeType: cannot initialise the library");
        }
    }
    ~Fonts() {
        for (auto& [key, face] : faces) {
            FT_Done_Face(face);
        }
        FT_Done_FreeType(library);
        FcConfigDestroy(config);
    }

    std::pair<std::string, int> match(std::string_view family, bool bold) {
        FcPattern* pattern = FcPatternCreate();
        const std::string family_text(family);
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family_text.c_str()));
        FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* found = FcFontMatch(config, pattern, &result);
        FcPatternDestroy(pattern);
        FcChar8* file = nullptr;
        int index = 0;
        if (found == nullptr || FcPatternGetString(found, FC_FILE, 0, &file) != FcResultMatch) {
            if (found != nullptr) {
                FcPatternDestroy(found);
            }
            throw std::runtime_error("fontconfig: no font for the family \"" + family_text + "\"");
        }
        FcPatternGetInteger(found, FC_INDEX, 0, &index);
        std::pair<std::string, int> chosen{reinterpret_cast<const char*>(file), index};
        FcPatternDestroy(found);
        return chosen;
    }

    FT_Face face(std::string_view family, bool bold) {
        const auto key = std::make_pair(std::string(family), bold);
        if (auto known = faces.find(key); known != faces.end()) {
            return known->second;
        }
        const auto [file, index] = match(family, bold);
        FT_Face face = nullptr;
        if (FT_New_Face(library, file.c_str(), index, &face) != 0) {
            throw std::runtime_error(file + ": FreeType cannot open this font");
        }
        faces.emplace(key, face);
        return face;
    }
};

namespace {

struct GlyphRun {
    std::vector<std::pair<FT_UInt, long>> glyphs;  // glyph index and pen x, 26.6 pixels
    long width_26_6 = 0;
};

void set_size(FT_Face face, int size_px) {
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(std::max(size_px, 1))) != 0) {
        throw std::runtime_error(std::string("FreeType: cannot size the face ") + face->family_name);
    }
}

// Height of the figure 8 and the widest figure's advance, in pixels at the reference size.
std::pair<double, double> figure_metrics(FT_Face face) {
    set_size(face, reference_size_px);
    double height = 0.0, advance = 0.0;
    for (char figure : figures) {
        if (FT_Load_Char(face, static_cast<unsigned char>(figure), FT_LOAD_NO_HINTING) != 0) {
            continue;
        }
        height = std::max(height, face->glyph->metrics.height / 64.0);
        advance = std::max(advance, face->glyph->advance.x / 64.0);
    }
    if (height <= 0.0) {
        throw std::runtime_error(std::string("FreeType: the face ") + face->family_name + " has no figures");
    }
    return {height, advance};
}

GlyphRun lay_out(FT_Face face, std::string_view text) {
    GlyphRun run;
    FT_UInt previous = 0;
    for (char character : text) {
        const FT_UInt glyph = FT_Get_Char_Index(face, static_cast<unsigned char>(character));
        if (previous != 0 && glyph != 0 && FT_HAS_KERNING(face)) {
            FT_Vector kerning{};
            FT_Get_Kerning(face, previous, glyph, FT_KERNING_DEFAULT, &kerning);
            run.width_26_6 += kerning.x;
        }
        run.glyphs.emplace_back(glyph, run.width_26_6);
        if (FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT) == 0) {
            run.width_26_6 += face->glyph->advance.x;
        }
        previous = glyph;
    }
    return run;
}

struct ClipBox {
    int left, top, right, bottom;  // right and bottom exclusive
};

void draw_run(RgbImage& target, FT_Face face, const GlyphRun& run, int pen_x, int baseline_y, Rgb colour,
              const ClipBox& clip) {
    for (const auto& [glyph, offset_26_6] : run.glyphs) {
        if (FT_Load_Glyph(face, glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) {
            continue;
        }
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& coverage = slot->bitmap;
        const int left = pen_x + round_px(offset_26_6 / 64.0) + slot->bitmap_left;
        const int top = baseline_y - slot->bitmap_top;
        for (unsigned row = 0; row < coverage.rows; ++row) {
            for (unsigned column = 0; column < coverage.width; ++column) {
                const int x = left + static_cast<int>(column), y = top + static_cast<int>(row);
                if (x < clip.left || y < clip.top || x >= clip.right || y >= clip.bottom) {
                    continue;
                }
                const unsigned char level = coverage.buffer[row * coverage.pitch + column];
                target.blend(x, y, colour, level / 255.0);
            }
        }
    }
}

}  // namespace

TextPainter::TextPainter() : fonts_(std::make_unique<Fonts>()) {}
TextPainter::~TextPainter() = default;

std::string TextPainter::font_file(std::string_view family, bool bold) { return fonts_->match(family, bold).first; }

void TextPainter::draw_text_box(RgbImage& target, const TextBox& box, std::string_view text) {
    const ClipBox clip{std::max(box.x, 0), std::max(box.y, 0), std::min(box.x + box.width, target.width),
                       std::min(box.y + box.height, target.height)};
    for (int y = clip.top; y < clip.bottom; ++y) {
        for (int x = clip.left; x < clip.right; ++x) {
            target.put(x, y, box.background);
        }
    }
    if (text.empty() || box.width <= 0 || box.height <= 0) {
        return;
    }
    FT_Face face = fonts_->face(substitute_family(box.record_face), false);
    const auto [figure_height, figure_advance] = figure_metrics(face);
    double size_px = reference_size_px * text_figure_height_of_box * box.height / figure_height;
    const int cells = std::max(box.max_chars, 1);
    const double line_width = figure_advance * cells * size_px / reference_size_px;
    if (line_width > text_line_width_of_box * box.width) {
        size_px *= text_line_width_of_box * box.width / line_width;
    }
    set_size(face, round_px(size_px));
    const GlyphRun run = lay_out(face, text);
    const double drawn_figure_height = figure_height * round_px(size_px) / reference_size_px;
    const int pen_x = box.x + round_px((box.width - run.width_26_6 / 64.0) / 2.0);
    const int baseline_y = box.y + round_px((box.height + drawn_figure_height) / 2.0);
    draw_run(target, face, run, pen_x, baseline_y, box.foreground, clip);
}

void TextPainter::draw_label(RgbImage& target, std::string_view family, bool bold, double figure_height_px,
                             PointPx centre, Rgb colour, std::string_view text) {
    FT_Face face = fonts_->face(family, bold);
    const double figure_height = figure_metrics(face).first;
    const int size_px = round_px(reference_size_px * figure_height_px / figure_height);
    set_size(face, size_px);
    const GlyphRun run = lay_out(face, text);
    const double drawn_figure_height = figure_height * size_px / reference_size_px;
    const int pen_x = round_px(centre.x - run.width_26_6 / 128.0);
    const int baseline_y = round_px(centre.y + drawn_figure_height / 2.0);
    draw_run(target, face, run, pen_x, baseline_y, colour, {0, 0, target.width, target.height});
}

}  // namespace bench
