// Writing a WAV file: the RIFF header, the format chunk and the samples.
#include "bench/audio/wav_file.h"

#include <string>

#include "bench/core/atomic_file.h"

namespace bench::audio {
namespace {

void put_u32(std::string& bytes, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>(value >> (8 * i) & 0xFF);
}

void put_u16(std::string& bytes, std::uint16_t value) {
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>(value >> 8 & 0xFF);
}

}  // namespace

std::string wav_bytes(std::span<const std::int16_t> samples, int sample_rate_hz) {
    constexpr std::uint16_t channels = 1, bits_per_sample = 16, pcm_format = 1;
    constexpr std::uint32_t format_chunk_bytes = 16;
    const std::uint32_t block_bytes = channels * bits_per_sample / 8;
    const auto data_bytes = static_cast<std::uint32_t>(samples.size() * block_bytes);
    std::string bytes;
    bytes.reserve(44 + data_bytes);
    bytes += "RIFF";
    put_u32(bytes, 4 + (8 + format_chunk_bytes) + (8 + data_bytes));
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
    // The samples little-endian, written in place rather than appended byte by byte.
    const std::size_t header_bytes = bytes.size();
    bytes.resize(header_bytes + data_bytes);
    char* to = bytes.data() + header_bytes;
    for (const std::int16_t sample : samples) {
        const auto value = static_cast<std::uint16_t>(sample);
        to[0] = static_cast<char>(value & 0xFF);
        to[1] = static_cast<char>(value >> 8 & 0xFF);
        to += 2;
    }
    return bytes;
}

void write_wav(const std::filesystem::path& file, std::span<const std::int16_t> samples, int sample_rate_hz) {
    write_file_atomically(file, wav_bytes(samples, sample_rate_hz));
}

}  // namespace bench::audio
