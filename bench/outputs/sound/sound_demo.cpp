// Playing the sound's demo.
#include "bench/outputs/sound/sound_demo.h"

#include <algorithm>
#include <cmath>

namespace bench::audio {
namespace {

// Builds a fixed list of timed readings, turns their durations into cumulative sample positions,
// and plays them in blocks of whatever size the caller asks for. play() keeps its place between
// calls, so a step may span several blocks and a block several steps. The tone's settings are
// borrowed from the first block until the last step ends.
constexpr double climb_step_s = 2.0;
constexpr double speed_command_step_s = 1.5;
constexpr double pause_s = 1.0;

}  // namespace

std::vector<DemoStep> demo_steps() {
    std::vector<DemoStep> steps{{{}, pause_s}};
    for (int climb = -5; climb <= 5; ++climb) steps.push_back({{static_cast<double>(climb), std::nullopt}, climb_step_s});
    steps.push_back({{}, pause_s});
    // Speed to fly 30 km/h faster (push) to 30 km/h slower (pull up) than flown.
    for (int command = -3; command <= 3; ++command) {
        steps.push_back({{0.0, static_cast<double>(command)}, speed_command_step_s});
    }
    steps.push_back({{}, pause_s});
    return steps;
}

SoundDemo::SoundDemo(int sample_rate_hz) : steps_(demo_steps()) {
    double seconds = 0.0;
    for (const DemoStep& step : steps_) {
        seconds += step.seconds;
        // Rounding the running total keeps rounding errors from adding up over the steps. At 44100
        // Hz the first two steps end at samples 44100 and 132300.
        ends_.push_back(static_cast<std::size_t>(std::lround(seconds * sample_rate_hz)));
    }
}

std::size_t SoundDemo::play(VarioTone& tone, std::span<std::int16_t> samples) {
    std::size_t written = 0;
    while (written < samples.size() && !finished()) {
        if (!own_settings_) {
            own_settings_ = tone.settings();
            SoundSettings demo = *own_settings_;
            demo.speed_command = true;
            tone.set_settings(demo);
        }
        const std::size_t step_start = step_ == 0 ? 0 : ends_[step_ - 1];
        // True only at a step's first sample, so a step carried over into another block is not set
        // again.
        if (played_ == step_start) tone.set_reading(steps_[step_].reading);
        const std::size_t count = std::min(samples.size() - written, ends_[step_] - played_);
        tone.render(samples.subspan(written, count));
        written += count;
        played_ += count;
        if (played_ == ends_[step_]) ++step_;
    }
    // Runs in the call that plays the last sample; clearing own_settings_ keeps a later call from
    // restoring twice.
    if (finished() && own_settings_) {
        tone.set_settings(*own_settings_);
        tone.set_reading({});
        own_settings_.reset();
    }
    return written;
}

std::vector<std::int16_t> demo_samples(const SoundSettings& settings, int sample_rate_hz) {
    VarioTone tone(sample_rate_hz, settings);
    SoundDemo demo(sample_rate_hz);
    std::vector<std::int16_t> samples(demo.length_samples());
    demo.play(tone, samples);
    return samples;
}

}  // namespace bench::audio
