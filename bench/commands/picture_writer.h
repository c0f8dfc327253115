// The picture writer that the script's `png` and `panel render` share: a
// gauge as the renderer draws it, written as a PNG file.
#pragma once

#include "bench/script/script_runner.h"

namespace bench {

PictureWriter picture_writer();

}  // namespace bench
