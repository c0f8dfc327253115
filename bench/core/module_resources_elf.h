// A Linux module's bitmaps read from the bytes of its ELF file, for callers
// that hold the file already (and for tests of damaged files).
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "bench/core/bitmap.h"

namespace bench {

// Throws std::runtime_error naming `origin` when the ".gauge_bitmaps" section
// is missing or its directory or bitmaps are damaged.
BitmapSet read_module_bitmaps(std::span<const std::uint8_t> module_file, const std::string& origin);

}  // namespace bench
