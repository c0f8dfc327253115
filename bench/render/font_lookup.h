// Where the faces the bench draws with come from: fontconfig's choice of file
// for a family on Linux, the fonts folder beside the program on Windows. The
// lookup makes Cairo's FreeType faces of them.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "bench/render/cairo_handles.h"

namespace bench {

// A face asked for: a family, upright, normal or bold.
struct FontChoice {
    std::string_view family;
    bool bold = false;
};

class FontLookup {
public:
    FontLookup();
    ~FontLookup();
    FontLookup(const FontLookup&) = delete;
    FontLookup& operator=(const FontLookup&) = delete;

    // The file the face is read from; throws std::runtime_error naming the
    // family when there is none.
    std::string file(FontChoice font);
    // A Cairo face of that file, as the lookup sets it up.
    FontFaceHandle face(FontChoice font);

private:
    struct Fonts;
    std::unique_ptr<Fonts> fonts_;
};

}  // namespace bench
