// What the sound device plays, apart from the device: the synthesiser told
// the latest frame's reading and asked for a device buffer at a time, or the
// demo while it plays. The device's callback thread calls fill(); the frames'
// thread calls the rest, under the device's lock.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "bench/outputs/sound/sound_demo.h"
#include "bench/outputs/sound/vario_tone.h"

namespace bench::audio {

class DeviceSound {
public:
    DeviceSound(int sample_rate_hz, const SoundSettings& settings);

    // The latest frame's reading (kept while the demo plays, for after it).
    void set_reading(const SoundReading& reading);
    // The demo from its start, instead of the readings, until it ends (asked
    // again while it plays, it plays on).
    void start_demo();
    bool playing_demo() const { return demo_.has_value(); }

    // The device's next buffer.
    void fill(std::span<std::int16_t> samples);

    int sample_rate_hz() const { return tone_.sample_rate_hz(); }

private:
    VarioTone tone_;
    SoundReading reading_;
    std::optional<SoundDemo> demo_;
};

}  // namespace bench::audio
