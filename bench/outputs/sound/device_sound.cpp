// The sound device's samples: the readings, or the demo.
#include "bench/outputs/sound/device_sound.h"

namespace bench::audio {

// Feeds one synthesiser from the demo while it plays and from the latest reading otherwise,
// changing over within a buffer.
DeviceSound::DeviceSound(int sample_rate_hz, const SoundSettings& settings) : tone_(sample_rate_hz, settings) {}

void DeviceSound::set_reading(const SoundReading& reading) {
    reading_ = reading;
    if (!demo_) tone_.set_reading(reading);
}

void DeviceSound::start_demo() {
    if (!demo_) demo_.emplace(tone_.sample_rate_hz());
}

void DeviceSound::fill(std::span<std::int16_t> samples) {
    if (demo_) {
        const std::size_t written = demo_->play(tone_, samples);
        // The demo can end inside a buffer: with 200 of 512 samples left to it, the other 312 are
        // rendered from the kept reading.
        samples = samples.subspan(written);
        if (demo_->finished()) {
            demo_.reset();
            tone_.set_reading(reading_);
        }
    }
    tone_.render(samples);
}

}  // namespace bench::audio
