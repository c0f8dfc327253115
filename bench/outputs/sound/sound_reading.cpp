// Reading the sound's values off the panel.
#include "bench/outputs/sound/sound_reading.h"

#include "bench/panel/instrument_readings.h"

namespace bench::audio {

SoundReading sound_reading(std::span<const GaugeView> views) {
    SoundReading reading{panel::vario_needle_climb_mps(views), std::nullopt};
    // Flying too fast (the speed to fly below the airspeed) asks to pull up: a climb's sound.
    if (const auto command_kmh = panel::speed_command_kmh(views)) {
        reading.speed_command_mps = -*command_kmh / speed_command_kmh_per_mps;
    }
    return reading;
}

}  // namespace bench::audio
