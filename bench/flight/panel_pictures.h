// Pieces of a flight folder's pictures: the panel with a caption strip under
// it, and a file name made from a picture's label.
#pragma once

#include <string>

#include "bench/render/rgb_image.h"

namespace bench::flight {

// The panel with a dark strip under it that says when and where this is.
RgbImage captioned(const RgbImage& panel, const std::string& caption);

// "climbing in thermal 1: ..." as "climbing-in-thermal-1": the label up to
// its first colon, lower case, runs of other characters as one dash.
std::string slug(const std::string& label);

}  // namespace bench::flight
