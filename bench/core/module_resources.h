// Reading a gauge module's bitmaps from its file, as a host reads a module's
// resources: the build packs them into the module's ".gauge_bitmaps" section.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "bench/core/bitmap.h"

namespace bench {

// Throws std::runtime_error naming the file when it is not an ELF module or
// its bitmaps are missing or damaged.
BitmapSet read_module_bitmaps(const std::filesystem::path& module_file);

// The same from the file's bytes; `origin` names the file in errors.
BitmapSet read_module_bitmaps(std::span<const std::uint8_t> module_file, const std::string& origin);

}  // namespace bench
