// A gauge bitmap as its module carries it, read from the module file the way
// the bench reads it (read_module_bitmaps), so that the artwork tests check
// what a host draws. The reader takes only 8-bit bitmaps into a palette.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>

#include "bench/core/bitmap.h"
#include "bench/core/gauge_module.h"
#include "bench/core/module_resources.h"

namespace test_support {

// Throws std::runtime_error when the module does not load or carries no
// bitmap `id`.
inline bench::Bitmap module_bitmap(const std::string& module, std::int32_t id) {
    static std::map<std::string, bench::BitmapSet> read;   // each module's file read once
    auto found = read.find(module);
    if (found == read.end())
        found = read.emplace(module, bench::read_module_bitmaps(bench::GaugeModule::locate(module))).first;
    const bench::Bitmap* bitmap = found->second.find(id);
    if (bitmap == nullptr) {
        char name[16];
        std::snprintf(name, sizeof name, "0x%04x", static_cast<unsigned>(id));
        throw std::runtime_error(module + " carries no bitmap " + name);
    }
    return *bitmap;
}

}  // namespace test_support
