// The faces the bench draws with on Windows, where there is no fontconfig:
// the font files shipped in the fonts folder beside the program, by family.
#include "bench/render/font_lookup.h"

#include <windows.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <cairo-ft.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace bench {

namespace {

// Finds a font by family and weight in a fixed table, and gives its path in the fonts folder or a
// Cairo face of it. For a face, the file is read whole into memory, opened by FreeType and wrapped
// by Cairo. The bytes, the FreeType library and its face are then handed to the Cairo face, which
// frees them when it is destroyed.
struct FontFile {
    std::string_view family;
    bool bold;
    std::string_view file;
};

// The same files fontconfig picks for these families on Debian.
constexpr std::array<FontFile, 6> shipped_fonts{{
    {"DSEG14 Classic", false, "DSEG14Classic-Regular.ttf"},
    {"DSEG14 Classic", true, "DSEG14Classic-Bold.ttf"},
    {"Liberation Sans Narrow", false, "LiberationSansNarrow-Regular.ttf"},
    {"Liberation Sans Narrow", true, "LiberationSansNarrow-Bold.ttf"},
    {"DejaVu Sans Mono", false, "DejaVuSansMono.ttf"},
    {"DejaVu Sans Mono", true, "DejaVuSansMono-Bold.ttf"},
}};

std::filesystem::path program_folder() {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) throw std::runtime_error("fonts: the program's own file name cannot be read");
        // A name that does not fit is cut and reported with the buffer's full size. With 260
        // characters, a result of 259 is whole, while 260 means try again with 520.
        if (length < name.size()) {
            name.resize(length);
            return std::filesystem::path(name).parent_path();
        }
        name.resize(name.size() * 2);
    }
}

// A FreeType face read from memory, with its library: what a Cairo face of
// it needs for as long as Cairo keeps the face.
struct LoadedFace {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::vector<FT_Byte> bytes;

    // The face goes before its library. The bytes, which FreeType reads in place without copying,
    // outlast both because members are destroyed after this body.
    ~LoadedFace() {
        if (face != nullptr) FT_Done_Face(face);
        if (library != nullptr) FT_Done_FreeType(library);
    }
};

// Cairo tells user data apart by the key's address; its content does not matter.
const cairo_user_data_key_t loaded_face_key{};

}  // namespace

struct FontLookup::Fonts {
    std::filesystem::path folder = program_folder() / "fonts";

    std::filesystem::path file(FontChoice font) const {
        for (const FontFile& shipped : shipped_fonts) {
            // Both must match exactly, with no nearest choice as fontconfig makes: "DejaVu Sans
            // Mono" in bold gives DejaVuSansMono-Bold.ttf, and an unlisted family throws.
            if (shipped.family == font.family && shipped.bold == font.bold) return folder / shipped.file;
        }
        throw std::runtime_error("fonts: no font for the family \"" + std::string(font.family) + "\"" +
                                 (font.bold ? " (bold)" : "") + " among the fonts in " + folder.string());
    }
};

FontLookup::FontLookup() : fonts_(std::make_unique<Fonts>()) {}

FontLookup::~FontLookup() = default;

std::string FontLookup::file(FontChoice font) { return fonts_->file(font).string(); }

FontFaceHandle FontLookup::face(FontChoice font) {
    const std::filesystem::path path = fonts_->file(font);
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path.string() + ": cannot read the font");
    // Declared before the Cairo face, so if a later step throws, the Cairo face is destroyed first
    // and then what it draws from.
    auto loaded = std::make_unique<LoadedFace>();
    loaded->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (FT_Init_FreeType(&loaded->library) != 0) throw std::runtime_error("fonts: FreeType cannot start");
    if (FT_New_Memory_Face(loaded->library, loaded->bytes.data(), static_cast<FT_Long>(loaded->bytes.size()), 0,
                           &loaded->face) != 0) {
        throw std::runtime_error(path.string() + ": not a font FreeType reads");
    }
    FontFaceHandle face(cairo_ft_font_face_create_for_ft_face(loaded->face, 0));
    const cairo_status_t status = cairo_font_face_set_user_data(
        face.get(), &loaded_face_key, loaded.get(), [](void* data) { delete static_cast<LoadedFace*>(data); });
    if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("fonts: Cairo cannot keep the face of " + path.string());
    // Cairo's callback deletes the data from here on; releasing it only after success leaves
    // exactly one owner on either path.
    loaded.release();
    return face;
}

}  // namespace bench
