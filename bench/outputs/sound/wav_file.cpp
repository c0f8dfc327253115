// Writing a WAV file: the RIFF header, the format chunk and the samples.
#include "bench/outputs/sound/wav_file.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "bench/core/atomic_file.h"

namespace bench::audio {
namespace {

// Builds a mono 16-bit PCM file as a fixed header followed by the samples in little-endian order.
// The header carries the data's length, so the sample count must be known before the first byte
// goes out. wav_bytes assembles everything in memory, while write_wav sends the same header and
// then converts the samples through one reused block.
constexpr std::uint16_t channels = 1, bits_per_sample = 16, pcm_format = 1;
constexpr std::uint32_t format_chunk_bytes = 16;
constexpr std::uint32_t block_bytes = channels * bits_per_sample / 8;
// The samples go to a file this many at a time.
constexpr std::size_t samples_per_write = 32 * 1024;

// Shifting the value out byte by byte gives little-endian order whatever the machine's own.
void put_u32(std::string& bytes, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>(value >> (8 * i) & 0xFF);
}

void put_u16(std::string& bytes, std::uint16_t value) {
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>(value >> 8 & 0xFF);
}

// Everything before the samples.
std::string wav_header(std::size_t sample_count, int sample_rate_hz) {
    const auto data_bytes = static_cast<std::uint32_t>(sample_count * block_bytes);
    std::string bytes;
    bytes += "RIFF";
    // The RIFF length leaves out its own 8 bytes: "WAVE", the format chunk and the data chunk,
    // each chunk with an 8-byte head. For 1000 samples that is 4 + 24 + 2008 = 2036.
    put_u32(bytes, 4 + (8 + format_chunk_bytes) + (8 + data_bytes));
    // The space belongs to the chunk's name, which has to be four characters.
    bytes += "WAVEfmt ";
    put_u32(bytes, format_chunk_bytes);
    put_u16(bytes, pcm_format);
    put_u16(bytes, channels);
    put_u32(bytes, static_cast<std::uint32_t>(sample_rate_hz));
    put_u32(bytes, static_cast<std::uint32_t>(sample_rate_hz) * block_bytes);
    put_u16(bytes, static_cast<std::uint16_t>(block_bytes));
    put_u16(bytes, bits_per_sample);
    bytes += "data";
    put_u32(bytes, data_bytes);
    return bytes;
}

// The samples little-endian, from `to` on; returns the end.
char* put_samples(std::span<const std::int16_t> samples, char* to) {
    for (const std::int16_t sample : samples) {
        // Through unsigned, a negative sample keeps its two's complement bits: -2 becomes 0xFFFE,
        // stored as FE FF.
        const auto value = static_cast<std::uint16_t>(sample);
        to[0] = static_cast<char>(value & 0xFF);
        to[1] = static_cast<char>(value >> 8 & 0xFF);
        to += 2;
    }
    return to;
}

}  // namespace

std::string wav_bytes(std::span<const std::int16_t> samples, int sample_rate_hz) {
    std::string bytes = wav_header(samples.size(), sample_rate_hz);
    const std::size_t header_bytes = bytes.size();
    bytes.resize(header_bytes + samples.size() * block_bytes);
    put_samples(samples, bytes.data() + header_bytes);
    return bytes;
}

void write_wav(AtomicFile& file, std::span<const std::int16_t> samples, int sample_rate_hz) {
    file.write(wav_header(samples.size(), sample_rate_hz));
    std::array<char, samples_per_write * block_bytes> block;
    for (std::size_t from = 0; from < samples.size(); from += samples_per_write) {
        // The last block may be short: 70000 samples go out as 32768, 32768 and 4464. With no
        // samples the loop is skipped and the file is the header alone.
        const char* end = put_samples(samples.subspan(from, std::min(samples_per_write, samples.size() - from)), block.data());
        file.write(std::string_view(block.data(), end));
    }
}

void write_wav(const std::filesystem::path& file, std::span<const std::int16_t> samples, int sample_rate_hz) {
    AtomicFile out(file);
    write_wav(out, samples, sample_rate_hz);
    // Reached only when every write went through; an exception on the way leaves the file
    // uncommitted.
    out.commit();
}

}  // namespace bench::audio
