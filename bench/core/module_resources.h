// Reading a gauge module's bitmaps from its file, as a host reads a module's
// resources: the build packs them into the module's ".gauge_bitmaps" section.
#pragma once

#include <filesystem>

#include "bench/core/bitmap.h"

namespace bench {

// Throws std::runtime_error naming the file when it is not an ELF module or
// its bitmaps are missing or damaged.
BitmapSet read_module_bitmaps(const std::filesystem::path& module_file);

}  // namespace bench
