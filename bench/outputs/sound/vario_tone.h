// The audio variometer's sound: what a glider pilot expects to hear from an
// electronic variometer, made from the climb its needle shows, or in
// speed-to-fly indication from the speed command, as the settings ask
// (sound_settings.h).
//
// In climb, short beeps whose pitch rises and whose period shortens with the
// climb; in sink a continuous tone that falls with the sink (or silence, in
// the climb-only mode). Pitch, period and duty are linear in the needle's
// deflection between zero and full scale (±5 m/s at the middle range). The
// dead band silences the readings inside it, or buzzes in the zero-lift
// mode; the instrument switched off is silent. The speed command sounds as a
// climb: beeps to pull up, a low tone to push, silence in its own dead band.
//
// The tone is phase-continuous: its oscillator never jumps, pitch glides to a
// new reading within a few milliseconds and every beep's edges are ramped,
// so changes of pitch, of mode and the beeping never click. One synthesiser
// serves the live window's sound device and a flight's vario.wav alike: it is
// told the reading before each frame and asked for that frame's samples.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "bench/outputs/sound/sound_settings.h"

namespace bench::audio {

// What the variometer shows for the sound at one frame, on the needle's scale.
struct SoundReading {
    std::optional<double> climb_mps;           // the needle, none while the instrument is off
    std::optional<double> speed_command_mps;   // in speed-to-fly indication only: positive to pull up
};

// The value the sound follows: the speed command when the settings sound it
// and the instrument shows one, else the climb.
struct PlayedValue {
    std::optional<double> value_mps;
    bool speed_command = false;
};
PlayedValue played_value(const SoundReading& reading, const SoundSettings& settings);

// What the sound should be for one value.
struct ToneShape {
    bool sounding = false;
    double pitch_hz = 0.0;
    std::optional<double> beep_period_s;   // beeping; none: continuous
    double beep_duty = 0.0;                // of each period
};

ToneShape tone_for(const PlayedValue& played, const SoundSettings& settings);
inline ToneShape tone_for(const SoundReading& reading, const SoundSettings& settings) {
    return tone_for(played_value(reading, settings), settings);
}

class VarioTone {
public:
    VarioTone(int sample_rate_hz, const SoundSettings& settings);

    // New settings for the samples that follow, without a click.
    void set_settings(const SoundSettings& settings);
    const SoundSettings& settings() const { return settings_; }

    // The reading for the samples that follow.
    void set_reading(const SoundReading& reading);

    // The next samples, 16-bit signed mono.
    void render(std::span<std::int16_t> samples);

    int sample_rate_hz() const { return sample_rate_hz_; }

private:
    // The sound heads for `shape` from the next sample on.
    void aim(const ToneShape& shape);
    // With the filter on: the filtered value one sample on, and the shape it gives.
    void filter_step(double dt);

    int sample_rate_hz_;
    SoundSettings settings_;
    SoundReading reading_;
    PlayedValue played_;
    std::optional<double> filtered_mps_;   // the sound filter's output, none while silent
    ToneShape target_;
    double pitch_hz_;
    double oscillator_phase_ = 0.0;   // cycles, 0..1
    double beep_phase_ = 0.0;         // periods, 0..1
    double gain_ = 0.0;               // the envelope, 0..1
    bool was_beeping_ = false;
};

}  // namespace bench::audio
