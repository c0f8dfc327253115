// Making the audio variometer's samples.
#include "bench/outputs/sound/vario_tone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bench::audio {
namespace {

constexpr double peak_amplitude = 30000.0;   // of 32767: headroom for the glide's overshoot-free sine

}  // namespace

ToneShape tone_for(std::optional<double> climb_mps, std::optional<DeadBand> dead_band) {
    if (!climb_mps || !std::isfinite(*climb_mps)) return {};
    const double climb = *climb_mps;
    if (dead_band && climb > dead_band->low_mps && climb < dead_band->high_mps) return {};
    const double deflection = std::clamp(climb / full_scale_mps, -1.0, 1.0);
    if (deflection >= 0.0) {
        return {true, zero_climb_hz + (full_climb_hz - zero_climb_hz) * deflection,
                zero_climb_period_s + (full_climb_period_s - zero_climb_period_s) * deflection};
    }
    return {true, zero_climb_hz + (zero_climb_hz - full_sink_hz) * deflection, std::nullopt};
}

VarioTone::VarioTone(int sample_rate_hz, double volume, std::optional<DeadBand> dead_band)
    : sample_rate_hz_(sample_rate_hz), volume_(volume), dead_band_(dead_band) {}

void VarioTone::set_climb(std::optional<double> climb_mps) {
    target_ = tone_for(climb_mps, dead_band_);
    const bool beeping = target_.sounding && target_.beep_period_s.has_value();
    // A climb after sink or silence starts with a beep, at once.
    if (beeping && !was_beeping_) beep_phase_ = 0.0;
    was_beeping_ = beeping;
    if (target_.sounding && gain_ == 0.0) pitch_hz_ = target_.pitch_hz;   // from silence: no glide to hear
}

void VarioTone::render(std::span<std::int16_t> samples) {
    const double dt = 1.0 / sample_rate_hz_;
    const double glide = 1.0 - std::exp(-dt / pitch_glide_s);
    const double ramp_step = dt / edge_ramp_s;
    for (std::int16_t& sample : samples) {
        bool on = target_.sounding;
        if (on && target_.beep_period_s) {
            on = beep_phase_ < beep_on_fraction;
            beep_phase_ += dt / *target_.beep_period_s;
            beep_phase_ -= std::floor(beep_phase_);
        }
        gain_ = on ? std::min(1.0, gain_ + ramp_step) : std::max(0.0, gain_ - ramp_step);
        if (target_.sounding) pitch_hz_ += (target_.pitch_hz - pitch_hz_) * glide;
        oscillator_phase_ += pitch_hz_ * dt;
        oscillator_phase_ -= std::floor(oscillator_phase_);
        const double value = std::sin(2.0 * std::numbers::pi * oscillator_phase_) * gain_ * volume_ * peak_amplitude;
        sample = static_cast<std::int16_t>(std::lround(value));
    }
}

}  // namespace bench::audio
