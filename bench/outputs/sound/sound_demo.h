// The sound's demo, so that a pilot can choose a profile by ear: the climb
// scale from -5 to +5 m/s a step of 1 m/s at a time, then the speed command
// from "push" to "pull up" (played whether or not the settings sound it in
// flight), each reading held a little while, all through one synthesiser so
// that the steps glide into each other as they would in flight.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "bench/outputs/sound/vario_tone.h"

namespace bench::audio {

struct DemoStep {
    SoundReading reading;
    double seconds = 0.0;
};

// The demo's readings in order.
std::vector<DemoStep> demo_steps();

// The demo played into a synthesiser a block at a time (the sound device's
// buffers, or the whole file at once).
class SoundDemo {
public:
    explicit SoundDemo(int sample_rate_hz);

    // Plays the demo's next samples on `tone` into `samples`; returns how many
    // it wrote, fewer than asked when the demo ends. It switches the tone's
    // speed-command sound on for its run and gives the tone back its own
    // settings, with no reading, when it ends.
    std::size_t play(VarioTone& tone, std::span<std::int16_t> samples);
    bool finished() const { return step_ >= ends_.size(); }
    std::size_t length_samples() const { return ends_.back(); }

private:
    std::vector<DemoStep> steps_;
    std::vector<std::size_t> ends_;     // the sample each step ends at
    std::size_t played_ = 0;            // samples so far
    std::size_t step_ = 0;
    std::optional<SoundSettings> own_settings_;   // the tone's, while the demo plays
};

// The whole demo with `settings`, from silence.
std::vector<std::int16_t> demo_samples(const SoundSettings& settings, int sample_rate_hz);

}  // namespace bench::audio
