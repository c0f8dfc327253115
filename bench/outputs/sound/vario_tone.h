// The audio variometer's sound: what a glider pilot expects to hear from an
// electronic variometer, made from the climb its needle shows.
//
// In climb, short beeps whose pitch rises and whose period shortens with the
// climb: 500 Hz and a beep every 600 ms at zero, 1500 Hz and every 150 ms at
// full scale (+5 m/s at the middle range), each beep sounding for half its
// period. In sink, a continuous tone that falls with the sink, to 200 Hz at
// full scale (-5 m/s). Pitch and period are linear in the needle's deflection
// in between. An optional dead band silences the readings inside it; the
// instrument switched off is silent.
//
// The tone is phase-continuous: its oscillator never jumps, pitch glides to a
// new reading within a few milliseconds and every beep's edges are ramped,
// so changes of pitch and the beeping never click. One synthesiser serves
// the live window's sound device and a flight's vario.wav alike: it is told
// the needle before each frame and asked for that frame's samples.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace bench::audio {

inline constexpr double full_scale_mps = 5.0;         // the needle at its end stop, middle range
inline constexpr double zero_climb_hz = 500.0;
inline constexpr double full_climb_hz = 1500.0;
inline constexpr double full_sink_hz = 200.0;
inline constexpr double zero_climb_period_s = 0.600;
inline constexpr double full_climb_period_s = 0.150;
inline constexpr double beep_on_fraction = 0.5;        // of each period
inline constexpr double edge_ramp_s = 0.004;           // fade in and out of a beep
inline constexpr double pitch_glide_s = 0.010;         // time constant of the glide to a new pitch

// A reading range kept silent, in m/s of the needle's scale (LOW < HIGH).
struct DeadBand {
    double low_mps = 0.0;
    double high_mps = 0.0;
};

// What the sound should be for one needle reading.
struct ToneShape {
    bool sounding = false;
    double pitch_hz = 0.0;
    std::optional<double> beep_period_s;   // beeping in climb; continuous in sink
};

// `climb_mps`: the needle's reading on its scale (needle value / 256 at the
// middle range), none while the instrument is off.
ToneShape tone_for(std::optional<double> climb_mps, std::optional<DeadBand> dead_band = {});

class VarioTone {
public:
    // `volume`: 0 silent .. 1 full scale.
    VarioTone(int sample_rate_hz, double volume, std::optional<DeadBand> dead_band = {});

    // The needle for the samples that follow.
    void set_climb(std::optional<double> climb_mps);

    // The next samples, 16-bit signed mono.
    void render(std::span<std::int16_t> samples);

    int sample_rate_hz() const { return sample_rate_hz_; }

private:
    int sample_rate_hz_;
    double volume_;
    std::optional<DeadBand> dead_band_;
    ToneShape target_;
    double pitch_hz_ = zero_climb_hz;
    double oscillator_phase_ = 0.0;   // cycles, 0..1
    double beep_phase_ = 0.0;         // periods, 0..1
    double gain_ = 0.0;               // the envelope, 0..1
    bool was_beeping_ = false;
};

}  // namespace bench::audio
