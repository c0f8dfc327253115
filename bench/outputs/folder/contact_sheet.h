// The whole flight on one page: small pictures of the panel at even steps of
// time, each captioned with its time, phase and altitude.
#pragma once

#include <string>
#include <vector>

#include "bench/render/rgb_image.h"

namespace bench::folder {

struct Thumbnail {
    RgbImage picture;
    std::string caption;
};

// The thumbnails in rows of `columns`, captions under them, under a title.
RgbImage draw_contact_sheet(const std::string& title, const std::vector<Thumbnail>& thumbnails, int columns);

}  // namespace bench::folder
