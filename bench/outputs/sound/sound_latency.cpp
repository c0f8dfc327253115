// Measuring the synthesiser's response from its samples.
#include "bench/outputs/sound/sound_latency.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "bench/outputs/sound/vario_tone.h"

namespace bench::audio {
namespace {

// Long enough for a filter's 2 %: some four time constants, and room.
constexpr double filter_time_constants = 6.0;
constexpr double pitch_tolerance = 0.02;

// The samples of `seconds` rendered in blocks after `reading`.
std::vector<std::int16_t> rendered(VarioTone& tone, const SoundReading& reading, int block_samples, double seconds) {
    tone.set_reading(reading);
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * tone.sample_rate_hz()));
    for (std::size_t at = 0; at < samples.size(); at += static_cast<std::size_t>(block_samples)) {
        const std::size_t count = std::min(samples.size() - at, static_cast<std::size_t>(block_samples));
        tone.render(std::span(samples).subspan(at, count));
    }
    return samples;
}

}  // namespace

SynthResponse measure_synth_response(const SoundSettings& settings, int sample_rate_hz, int block_samples) {
    SynthResponse response;
    const double ms_per_sample = 1000.0 / sample_rate_hz;
    const double measured_s = 1.0 + filter_time_constants * settings.filter_s;
    SoundSettings loud = settings;
    loud.volume = 1.0;
    loud.dead_band.reset();
    loud.mode = ClimbMode::climb_and_sink;
    {
        VarioTone tone(sample_rate_hz, loud);
        const std::vector<std::int16_t> samples = rendered(tone, {1.0, std::nullopt}, block_samples, measured_s);
        // The sine's peak at full level is 30000: half of it reached by the envelope.
        for (std::size_t i = 0; i < samples.size(); ++i) {
            if (std::abs(samples[i]) >= 15000) {
                response.onset_ms = static_cast<double>(i) * ms_per_sample;
                break;
            }
        }
    }
    {
        // A continuous tone (sink) shows its pitch at every crossing; the same glide and filter as a climb.
        VarioTone tone(sample_rate_hz, loud);
        rendered(tone, {-1.0, std::nullopt}, block_samples, measured_s);
        const std::vector<std::int16_t> samples = rendered(tone, {-3.0, std::nullopt}, block_samples, measured_s);
        const double wanted_hz = tone_for(PlayedValue{-3.0, false}, loud).pitch_hz;
        std::ptrdiff_t last_rise = -1;
        double settled_at = 0.0;
        for (std::size_t i = 1; i < samples.size(); ++i) {
            if (!(samples[i - 1] < 0 && samples[i] >= 0)) continue;
            const auto rise = static_cast<std::ptrdiff_t>(i);
            if (last_rise >= 0) {
                const double hz = sample_rate_hz / static_cast<double>(rise - last_rise);
                // A period is a whole number of samples: allow its rounding besides the tolerance.
                const double rounding = hz / static_cast<double>(rise - last_rise);
                if (std::abs(hz - wanted_hz) > wanted_hz * pitch_tolerance + rounding) settled_at = static_cast<double>(i);
            }
            last_rise = rise;
        }
        response.pitch_ms = settled_at * ms_per_sample;
    }
    return response;
}

}  // namespace bench::audio
