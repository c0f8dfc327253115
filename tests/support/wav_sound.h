// Reading a WAV file the bench wrote (16-bit mono PCM) for a test to listen
// to: its chunks are walked as a player would, and what is not as expected
// fails the test that reads it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace test_support {

struct WavSound {
    int rate_hz = 0;
    std::vector<std::int16_t> samples;
    double seconds() const { return rate_hz > 0 ? static_cast<double>(samples.size()) / rate_hz : 0.0; }
};

namespace wav_detail {
inline std::uint32_t le32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}
inline std::uint16_t le16(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8);
}
}  // namespace wav_detail

inline WavSound read_wav(const std::filesystem::path& file) {
    using wav_detail::le16;
    using wav_detail::le32;
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    WavSound wav;
    EXPECT_GE(bytes.size(), 12u) << file;
    if (bytes.size() < 12) return wav;
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(bytes.substr(8, 4), "WAVE");
    EXPECT_EQ(le32(bytes, 4), bytes.size() - 8);
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const std::uint32_t size = le32(bytes, at + 4);
        EXPECT_LE(at + 8 + size, bytes.size()) << "chunk " << id << " runs past the end of " << file;
        if (at + 8 + size > bytes.size()) break;
        if (id == "fmt ") {
            EXPECT_EQ(le16(bytes, at + 8), 1) << "PCM";
            EXPECT_EQ(le16(bytes, at + 10), 1) << "mono";
            wav.rate_hz = static_cast<int>(le32(bytes, at + 12));
            EXPECT_EQ(le16(bytes, at + 22), 16) << "bits";
        } else if (id == "data") {
            wav.samples.resize(size / 2);
            for (std::size_t i = 0; i < wav.samples.size(); ++i) wav.samples[i] = static_cast<std::int16_t>(le16(bytes, at + 8 + 2 * i));
        }
        at += 8 + size;
    }
    return wav;
}

}  // namespace test_support
