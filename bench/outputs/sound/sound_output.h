// The audio variometer through the sound device (SDL audio): the
// synthesiser plays on the device's own thread and is told the electronic
// variometer's reading after every frame, so the sound follows the needle
// within a frame and a device buffer. The window's D key plays the demo.
// Without a sound device the session runs silent, with a warning.
#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string_view>

#include "bench/loop/live_output.h"
#include "bench/outputs/sound/sound_settings.h"

namespace bench::audio {

// The device's format as it opened.
struct SoundDeviceFormat {
    int sample_rate_hz = 0;
    int buffer_samples = 0;    // a callback's worth: the synthesiser's block
};

// The buffer asked of the device: about 12 ms at 44.1 kHz.
inline constexpr int wanted_device_buffer_samples = 512;

class SoundOutput : public loop::LiveOutput {
public:
    // Opens the default sound device; when there is none, writes one warning
    // line on `warnings`, beginning with the command's name, and stays silent.
    SoundOutput(const SoundSettings& settings, std::ostream& warnings, std::string_view command = "panel live",
                int buffer_samples = wanted_device_buffer_samples);
    ~SoundOutput() override;
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    void show(const loop::LiveFrame& frame) override;
    // Whether a sound device plays it: false when the session runs silent.
    bool playing() const;

    // The demo from its start, as the D key plays it.
    void play_demo();
    // Whether the demo still plays.
    bool playing_demo() const;
    // The format the device took; none without a device.
    std::optional<SoundDeviceFormat> format() const;

private:
    struct Device;
    std::unique_ptr<Device> device_;
    std::int64_t sound_demos_ = 0;   // the frames' count of demo requests seen
};

}  // namespace bench::audio
