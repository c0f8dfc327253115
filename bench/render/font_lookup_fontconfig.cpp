// The faces fontconfig finds for a family.
#include "bench/render/font_lookup.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <stdexcept>

namespace bench {

// Asks fontconfig for the font closest to a family and weight, upright, and hands out either its
// file path or a Cairo face. Both requests go through one matching step, which yields a pattern of
// their own to destroy. The configuration is loaded once per lookup and released with it.
struct FontLookup::Fonts {
    FcConfig* config = nullptr;

    Fonts() : config(FcInitLoadConfigAndFonts()) {
        if (config == nullptr) throw std::runtime_error("fontconfig: cannot load the font configuration");
    }
    ~Fonts() { FcConfigDestroy(config); }
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // The pattern of the font fontconfig picks for the family; the caller destroys it.
    FcPattern* match(FontChoice font) {
        FcPattern* pattern = FcPatternCreate();
        // A string_view need not end in a null character, which fontconfig's string needs.
        const std::string family(font.family);
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        FcPatternAddInteger(pattern, FC_WEIGHT, font.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
        // Both substitutions must precede the match: they apply the configuration's rules and fill
        // in what the pattern leaves open.
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* found = FcFontMatch(config, pattern, &result);
        FcPatternDestroy(pattern);
        FcChar8* file = nullptr;
        // A match without a file counts as none, so file() can read FC_FILE without checking
        // again.
        if (found == nullptr || FcPatternGetString(found, FC_FILE, 0, &file) != FcResultMatch) {
            if (found != nullptr) FcPatternDestroy(found);
            throw std::runtime_error("fontconfig: no font for the family \"" + family + "\"");
        }
        return found;
    }
};

FontLookup::FontLookup() : fonts_(std::make_unique<Fonts>()) {}

FontLookup::~FontLookup() = default;

std::string FontLookup::file(FontChoice font) {
    FcPattern* found = fonts_->match(font);
    FcChar8* file = nullptr;
    FcPatternGetString(found, FC_FILE, 0, &file);
    // The path belongs to the pattern, so it is copied before the pattern is destroyed.
    std::string chosen = reinterpret_cast<const char*>(file);
    FcPatternDestroy(found);
    return chosen;
}

FontFaceHandle FontLookup::face(FontChoice font) {
    FcPattern* found = fonts_->match(font);
    FontFaceHandle face(cairo_ft_font_face_create_for_pattern(found));
    FcPatternDestroy(found);
    return face;
}

}  // namespace bench
