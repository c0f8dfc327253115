// The vario's WAV file written a block of samples at a time is the file
// written whole: the same header, the samples in order, little-endian, also
// for a count that ends part way into a block; and a player reads it back.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/outputs/sound/wav_file.h"
#include "bench/core/atomic_file.h"
#include "tests/support/wav_sound.h"

namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(WavFile, WrittenInBlocksIsTheWholeFilesBytes) {
    const fs::path file = fs::temp_directory_path() / "wav_file_test_blocks.wav";
    for (const std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{32 * 1024}, std::size_t{70'001}}) {
        SCOPED_TRACE(count);
        std::vector<std::int16_t> samples(count);
        for (std::size_t i = 0; i < count; ++i) samples[i] = static_cast<std::int16_t>(i * 2654435761u >> 16);
        {
            bench::AtomicFile out(file);
            bench::audio::write_wav(out, samples, 8000);
            out.commit();
        }
        EXPECT_EQ(contents(file), bench::audio::wav_bytes(samples, 8000));
        const test_support::WavSound read = test_support::read_wav(file);
        EXPECT_EQ(read.rate_hz, 8000);
        EXPECT_EQ(read.samples, samples);
    }
    fs::remove(file);
}

}  // namespace
