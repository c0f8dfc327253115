// Captioned panel pictures and their file names.
#include "bench/outputs/folder/panel_pictures.h"

#include <cctype>

#include "bench/outputs/folder/chart_canvas.h"

namespace bench::folder {
namespace {

// Builds a captioned copy of a panel picture, turns labels into file name parts and finds numbered
// pictures from earlier runs. The three functions share no state.
constexpr int caption_strip_px = 36;

}  // namespace

RgbImage captioned(const RgbImage& panel, const std::string& caption) {
    ChartCanvas canvas(panel.width, panel.height + caption_strip_px, Rgb{24, 24, 27});
    canvas.picture(panel, 0, 0);
    canvas.text(18.0, panel.height + caption_strip_px / 2.0, 14.0, Rgb{230, 230, 225}, caption);
    return canvas.take_image();
}

std::string slug(const std::string& label) {
    // Without a colon, find gives npos and substr keeps the whole label.
    std::string text = label.substr(0, label.find(':'));
    std::string result;
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            // A dash is added only after a letter or digit, so leading separators vanish; a label
            // with neither gives an empty string.
            result += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else if (!result.empty() && result.back() != '-') {
            result += '-';
        }
    }
    while (!result.empty() && result.back() == '-') result.pop_back();
    return result;
}

std::vector<std::filesystem::path> numbered_pictures(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    std::error_code error;
    // With the error code, a missing pictures folder gives an empty list instead of an exception.
    // The order of entries is unspecified.
    for (const auto& entry : std::filesystem::directory_iterator(folder / "pictures", error)) {
        const std::string name = entry.path().filename().string();
        // Two digits, a dash and ".png" make 7 characters, so more than 7 demands a name between
        // them; testing the size first also keeps the indexing in range.
        const bool numbered = name.size() > 7 && std::isdigit(static_cast<unsigned char>(name[0])) &&
                              std::isdigit(static_cast<unsigned char>(name[1])) && name[2] == '-' && name.ends_with(".png");
        if (numbered && entry.is_regular_file(error)) found.push_back(std::filesystem::path("pictures") / name);
    }
    return found;
}

}  // namespace bench::folder
