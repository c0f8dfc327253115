// Making the audio variometer's samples.
#include "bench/outputs/sound/vario_tone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bench::audio {
namespace {

// Maps a reading to a target shape (pitch, beep period and duty) and then synthesises samples that
// move towards it. set_reading picks the value to follow and aims at its shape; with the filter
// on, render re-aims at every sample from the filtered value instead. Pitch, envelope and both
// phases persist between render calls, so consecutive blocks join without a break however the
// sound is cut up.
constexpr double peak_amplitude = 30000.0;   // of 32767: headroom for the glide's overshoot-free sine

bool inside(const std::optional<DeadBand>& band, double value) {
    // The ends are excluded: with a band of -1:1, a value of exactly 1 sounds.
    return band && value > band->low_mps && value < band->high_mps;
}

}  // namespace

PlayedValue played_value(const SoundReading& reading, const SoundSettings& settings) {
    if (settings.speed_command && reading.speed_command_mps) return {reading.speed_command_mps, true};
    return {reading.climb_mps, false};
}

ToneShape tone_for(const PlayedValue& played, const SoundSettings& s) {
    // Non-finite values must stop here, since clamp would let a NaN through into the pitch.
    if (!played.value_mps || !std::isfinite(*played.value_mps)) return {};
    const double value = *played.value_mps;
    // The speed command beeps to pull up and holds a low tone to push, whatever the climb's mode.
    const ClimbMode mode = played.speed_command ? ClimbMode::climb_and_sink : s.mode;
    if (inside(played.speed_command ? s.speed_command_dead_band : s.dead_band, value)) {
        if (mode != ClimbMode::zero_lift_buzz) return {};
        return {true, s.zero_hz, buzz_period_s, buzz_duty};
    }
    const double deflection = std::clamp(value / full_scale_mps, -1.0, 1.0);
    if (deflection >= 0.0) {
        // With the default settings 2.5 m/s is a deflection of 0.5: 1000 Hz, a period of 0.375 s
        // and a duty of 0.5.
        return {true, s.zero_hz + (s.full_climb_hz - s.zero_hz) * deflection,
                s.zero_period_s + (s.full_climb_period_s - s.zero_period_s) * deflection,
                s.zero_duty + (s.full_climb_duty - s.zero_duty) * deflection};
    }
    if (mode == ClimbMode::climb_only) return {};
    // The deflection is negative here, so the pitch falls: by default -2.5 m/s gives 500 - 150 =
    // 350 Hz.
    return {true, s.zero_hz + (s.zero_hz - s.full_sink_hz) * deflection, std::nullopt, 0.0};
}

VarioTone::VarioTone(int sample_rate_hz, const SoundSettings& settings)
    : sample_rate_hz_(sample_rate_hz), settings_(settings), pitch_hz_(settings.zero_hz) {}

void VarioTone::set_settings(const SoundSettings& settings) {
    settings_ = settings;
    // The filter restarts from the current reading, which set_reading below plays again under the
    // new settings.
    filtered_mps_.reset();
    set_reading(reading_);
}

void VarioTone::set_reading(const SoundReading& reading) {
    reading_ = reading;
    const PlayedValue played = played_value(reading, settings_);
    // A switch between the climb and the speed command starts the filter afresh.
    if (!played.value_mps || played.speed_command != played_.speed_command) filtered_mps_.reset();
    played_ = played;
    if (settings_.filter_s == 0.0) {
        aim(tone_for(played_, settings_));
    } else if (!filtered_mps_ && played_.value_mps) {
        // The first value after silence or a switch seeds the filter, so the sound starts at the
        // reading rather than creeping up from zero.
        filtered_mps_ = played_.value_mps;
        aim(tone_for(played_, settings_));
    } else if (!played_.value_mps) {
        aim({});
    }
}

void VarioTone::aim(const ToneShape& shape) {
    target_ = shape;
    const bool beeping = target_.sounding && target_.beep_period_s.has_value();
    // A climb after sink or silence starts with a beep, at once.
    if (beeping && !was_beeping_) beep_phase_ = 0.0;
    was_beeping_ = beeping;
    // Tested on the envelope, not the target: a tone still fading out keeps gliding from its
    // present pitch.
    if (target_.sounding && gain_ == 0.0) pitch_hz_ = target_.pitch_hz;   // from silence: no glide to hear
}

void VarioTone::filter_step(double dt) {
    if (!filtered_mps_ || !played_.value_mps) return;
    *filtered_mps_ += (*played_.value_mps - *filtered_mps_) * (1.0 - std::exp(-dt / settings_.filter_s));
    aim(tone_for(PlayedValue{filtered_mps_, played_.speed_command}, settings_));
}

void VarioTone::render(std::span<std::int16_t> samples) {
    const double dt = 1.0 / sample_rate_hz_;
    const double glide = 1.0 - std::exp(-dt / pitch_glide_s);
    // At 8000 Hz this is 1/32 a sample, a full fade in 32 samples.
    const double ramp_step = dt / edge_ramp_s;
    const double volume = settings_.volume;
    for (std::int16_t& sample : samples) {
        if (settings_.filter_s != 0.0) filter_step(dt);
        bool on = target_.sounding;
        if (on && target_.beep_period_s) {
            on = beep_phase_ < target_.beep_duty;
            beep_phase_ += dt / *target_.beep_period_s;
            beep_phase_ -= std::floor(beep_phase_);
        }
        gain_ = on ? std::min(1.0, gain_ + ramp_step) : std::max(0.0, gain_ - ramp_step);
        // Once the target is silent its pitch is 0, so the pitch is held while the envelope fades
        // out.
        if (target_.sounding) pitch_hz_ += (target_.pitch_hz - pitch_hz_) * glide;
        oscillator_phase_ += pitch_hz_ * dt;
        oscillator_phase_ -= std::floor(oscillator_phase_);
        const double value = std::sin(2.0 * std::numbers::pi * oscillator_phase_) * gain_ * volume * peak_amplitude;
        sample = static_cast<std::int16_t>(std::lround(value));
    }
}

}  // namespace bench::audio
