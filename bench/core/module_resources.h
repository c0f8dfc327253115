// Reading a gauge module's bitmaps from its file, as a host reads a module's
// resources. On Linux the build packs them into the module's ".gauge_bitmaps"
// section (module_resources_elf.cpp); on Windows they are the DLL's BITMAP
// resources (module_resources_windows.cpp).
#pragma once

#include <filesystem>

#include "bench/core/bitmap.h"

namespace bench {

// Throws std::runtime_error naming the file when it is not a module of this
// platform or its bitmaps are missing or damaged.
BitmapSet read_module_bitmaps(const std::filesystem::path& module_file);

}  // namespace bench
