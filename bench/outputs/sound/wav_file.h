// Sound as a WAV file: 16-bit signed PCM, mono, little-endian, written whole
// or not at all.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace bench {
class AtomicFile;
}

namespace bench::audio {

// The WAV file's bytes.
std::string wav_bytes(std::span<const std::int16_t> samples, int sample_rate_hz);

// The same bytes into `file`, a block of samples at a time, without the
// whole file in memory; the caller commits it. Throws bench::FileWriteError.
void write_wav(AtomicFile& file, std::span<const std::int16_t> samples, int sample_rate_hz);

// Throws bench::FileWriteError naming the file when it cannot be written.
void write_wav(const std::filesystem::path& file, std::span<const std::int16_t> samples, int sample_rate_hz);

}  // namespace bench::audio
