// A flight's audio variometer on simulated time, for a vario.wav: the
// synthesiser told the electronic variometer's needle at every panel frame
// (bench::panel::vario_needle_climb_mps) and asked for exactly that frame's
// length of sound.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "bench/outputs/sound/vario_tone.h"

namespace bench::audio {

// Enough for the tones (up to 1500 Hz) and small for a 25-minute flight.
inline constexpr int sound_track_sample_rate_hz = 8000;
inline constexpr double sound_track_volume = 0.5;

class VarioSoundTrack {
public:
    explicit VarioSoundTrack(std::optional<DeadBand> dead_band = {}, int sample_rate_hz = sound_track_sample_rate_hz);

    // Room for `sound_ms` of sound, so that a long track does not grow by copying itself.
    void reserve(std::int64_t sound_ms);

    // One panel frame of `frame_ms` with the needle at `climb_mps`.
    void add_frame(std::optional<double> climb_mps, std::int64_t frame_ms);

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
