// The faces the bench draws in place of the fonts that the gauges' string
// records name. The instruments were made for fonts of another system; these
// freely licensed faces from Debian look the part: a segmented liquid-crystal
// face (fonts-dseg) for "Terminal" and a narrow sans (fonts-liberation) for
// "Arial Narrow".
#pragma once

#include <array>
#include <string_view>

namespace bench {

struct FontSubstitute {
    std::string_view record_face;   // as a string record names it
    std::string_view family;        // the fontconfig family drawn instead
};

inline constexpr std::array<FontSubstitute, 2> font_substitutes{{
    {"Terminal", "DSEG14 Classic"},
    {"Arial Narrow", "Liberation Sans Narrow"},
}};

// The family for a record's face name; a face without a substitute is asked
// of fontconfig by its own name.
constexpr std::string_view substitute_family(std::string_view record_face) {
    for (const FontSubstitute& substitute : font_substitutes) {
        if (substitute.record_face == record_face) {
            return substitute.family;
        }
    }
    return record_face;
}

// The face of the figures on the dials that the bench paints under the gauges.
inline constexpr std::string_view dial_figure_family = "Liberation Sans Narrow";

}  // namespace bench
