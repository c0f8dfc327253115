// The audio variometer through the sound device (SDL audio): the
// synthesiser plays on the device's own thread and is told the electronic
// variometer's needle after every frame, so the sound follows the needle
// within a frame. Without a sound device the session runs silent, with a
// warning.
#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string_view>

#include "bench/outputs/sound/vario_tone.h"
#include "bench/loop/live_output.h"

namespace bench::live {

struct SoundOptions {
    double volume = 0.5;                        // 0..1
    std::optional<audio::DeadBand> dead_band;
};

class SoundOutput : public LiveOutput {
public:
    // Opens the default sound device; when there is none, writes one warning
    // line on `warnings`, beginning with the command's name, and stays silent.
    SoundOutput(const SoundOptions& options, std::ostream& warnings, std::string_view command = "panel live");
    ~SoundOutput() override;
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    void show(const LiveFrame& frame) override;
    // Whether a sound device plays it: false when the session runs silent.
    bool playing() const;

private:
    struct Device;
    std::unique_ptr<Device> device_;
};

}  // namespace bench::live
