// A flight's audio variometer on simulated time, for a vario.wav: the
// synthesiser told the electronic variometer's reading at every panel frame
// (sound_reading.h) and asked for exactly that frame's length of sound.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "bench/outputs/sound/vario_tone.h"

namespace bench::audio {

// Enough for the tones (up to 1500 Hz by default) and small for a 25-minute flight.
inline constexpr int sound_track_sample_rate_hz = 8000;

class VarioSoundTrack {
public:
    explicit VarioSoundTrack(const SoundSettings& settings = {}, int sample_rate_hz = sound_track_sample_rate_hz);

    // Room for `sound_ms` of sound, so that a long track does not grow by copying itself.
    void reserve(std::int64_t sound_ms);

    // One panel frame of `frame_ms` with the variometer showing `reading`.
    void add_frame(const SoundReading& reading, std::int64_t frame_ms);

    const std::vector<std::int16_t>& samples() const { return samples_; }
    int sample_rate_hz() const { return tone_.sample_rate_hz(); }
    void write(const std::filesystem::path& file) const;

private:
    // The samples in the first `sound_ms` of the track.
    std::size_t samples_at(std::int64_t sound_ms) const;

    VarioTone tone_;
    std::vector<std::int16_t> samples_;
    std::int64_t sound_ms_ = 0;       // panel time the track covers
};

}  // namespace bench::audio
