// Fuzz target: a gauge module's file as the bench reads it before and beside
// the dynamic loader: the loadability check of its ELF headers and segments,
// the section lookup and the bitmap directory with its bitmaps.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>

#include "bench/core/elf_file.h"
#include "bench/core/module_resources_elf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    try {
        bench::check_loadable_elf(file, "fuzz.so");
    } catch (const std::runtime_error&) {
    }
    try {
        const bench::BitmapSet bitmaps = bench::read_module_bitmaps(file, "fuzz.so");
        static_cast<void>(bitmaps.all().size());
    } catch (const std::runtime_error&) {
    }
    return 0;
}
