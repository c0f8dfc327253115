// Fuzz target: a module's bitmap as the bench decodes it (8-bit BMP).
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>

#include "bench/core/bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const bench::Bitmap bitmap = bench::decode_bmp(std::span(data, size), "fuzz.bmp");
        // Every pixel's index and colour can be read.
        unsigned sum = 0;
        for (int y = 0; y < bitmap.height; ++y) {
            for (int x = 0; x < bitmap.width; ++x) sum += bitmap.at(x, y).r;
        }
        static_cast<void>(sum);
    } catch (const std::runtime_error&) {
        // refused with a message: what a damaged bitmap should get
    }
    return 0;
}
