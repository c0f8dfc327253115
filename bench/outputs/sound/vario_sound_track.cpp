// Recording the audio variometer frame by frame.
#include "bench/outputs/sound/vario_sound_track.h"

#include "bench/outputs/sound/wav_file.h"

namespace bench::audio {

VarioSoundTrack::VarioSoundTrack(const SoundSettings& settings, int sample_rate_hz) : tone_(sample_rate_hz, settings) {}

void VarioSoundTrack::reserve(std::int64_t sound_ms) {
    if (sound_ms > 0) samples_.reserve(samples_at(sound_ms));
}

void VarioSoundTrack::add_frame(const SoundReading& reading, std::int64_t frame_ms) {
    tone_.set_reading(reading);
    // Sample counts from the running total, so that frames of any length add up exactly.
    const std::size_t before = samples_at(sound_ms_);
    sound_ms_ += frame_ms;
    const std::size_t after = samples_at(sound_ms_);
    samples_.resize(after);
    tone_.render(std::span(samples_).subspan(before, after - before));
}

std::size_t VarioSoundTrack::samples_at(std::int64_t sound_ms) const {
    return static_cast<std::size_t>(sound_ms * static_cast<std::int64_t>(tone_.sample_rate_hz()) / 1000);
}

void VarioSoundTrack::write(const std::filesystem::path& file) const {
    write_wav(file, samples_, tone_.sample_rate_hz());
}

}  // namespace bench::audio
