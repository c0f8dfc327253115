// What the sound takes from the panel at a frame: the electronic variometer's
// needle, and in speed-to-fly indication its speed command, both as the
// instrument shows them (bench/panel/instrument_readings.h).
#pragma once

#include <span>

#include "bench/core/gauge_view.h"
#include "bench/outputs/sound/vario_tone.h"

namespace bench::audio {

SoundReading sound_reading(std::span<const GaugeView> views);

}  // namespace bench::audio
