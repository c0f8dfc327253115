// How long the sound takes to follow the needle, measured from synthesised
// samples: from the block in which the reading changes to the sound that
// plays it, on the device's own rate and block size. The device's part (the
// buffers queued ahead) is added by the caller from the format it opened.
#pragma once

#include "bench/outputs/sound/sound_settings.h"

namespace bench::audio {

struct SynthResponse {
    double onset_ms = 0.0;   // from silence (the instrument coming on in climb) to half the beep's level
    double pitch_ms = 0.0;   // from a sink of 1 m/s to 3 m/s until the pitch is within 2 % of the new one
};

// Measured on `settings` at `sample_rate_hz`, the reading changed at the start
// of a block of `block_samples` (as the device's callback takes it).
SynthResponse measure_synth_response(const SoundSettings& settings, int sample_rate_hz, int block_samples);

}  // namespace bench::audio
