// Pieces of a flight folder's pictures: the panel with a caption strip under
// it, and a file name made from a picture's label.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "bench/render/rgb_image.h"

namespace bench::folder {

// The panel with a dark strip under it that says when and where this is.
RgbImage captioned(const RgbImage& panel, const std::string& caption);

// "climbing in thermal 1: ..." as "climbing-in-thermal-1": the label up to
// its first colon, lower case, runs of other characters as one dash.
std::string slug(const std::string& label);

// The key pictures a flight or a replay left in `folder`, the files
// "pictures/NN-name.png" (paths inside the folder): the next flight into the
// folder removes those it does not write again.
std::vector<std::filesystem::path> numbered_pictures(const std::filesystem::path& folder);

}  // namespace bench::folder
