// The audio variometer's synthesiser, heard from its samples: each mode's
// pitch, beep period and duty at five climbs against the settings' end
// points, the dead bands silent, the speed-command sound in speed-to-fly
// indication, the filter's time constant, and a waveform without clicks
// when the reading, the mode or the settings change.
#include "bench/outputs/sound/vario_tone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "tests/outputs/sound/sound_listening.h"

namespace {

using namespace bench::audio;
using sound_test::Heard;
using sound_test::listen;

constexpr int rate_hz = 44100;

std::vector<std::int16_t> play(const SoundSettings& settings, const SoundReading& reading, double seconds) {
    VarioTone tone(rate_hz, settings);
    tone.set_reading(reading);
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * rate_hz));
    tone.render(samples);
    return samples;
}

// Settings unlike the default's in every number, so that a value taken from
// the wrong setting shows.
SoundSettings tuned(ClimbMode mode) {
    SoundSettings s;
    s.mode = mode;
    s.dead_band = DeadBand{-0.6, 0.2};
    s.zero_hz = 600.0;
    s.full_climb_hz = 1400.0;
    s.full_sink_hz = 300.0;
    s.zero_period_s = 0.500;
    s.full_climb_period_s = 0.200;
    s.zero_duty = 0.3;
    s.full_climb_duty = 0.7;
    s.volume = 0.8;
    return s;
}

TEST(VarioTone, EachModeSoundsItsPitchPeriodAndDutyAtFiveClimbs) {
    enum Kind { silent, tone, beeps, buzz };
    struct Row {
        ClimbMode mode;
        double climb_mps;
        Kind kind;
    };
    const Row rows[] = {
        {ClimbMode::climb_only, -5.0, silent},     {ClimbMode::climb_only, -2.5, silent},
        {ClimbMode::climb_only, 0.0, silent},      {ClimbMode::climb_only, 2.5, beeps},
        {ClimbMode::climb_only, 5.0, beeps},       {ClimbMode::climb_and_sink, -5.0, tone},
        {ClimbMode::climb_and_sink, -2.5, tone},   {ClimbMode::climb_and_sink, 0.0, silent},
        {ClimbMode::climb_and_sink, 2.5, beeps},   {ClimbMode::climb_and_sink, 5.0, beeps},
        {ClimbMode::zero_lift_buzz, -5.0, tone},   {ClimbMode::zero_lift_buzz, -2.5, tone},
        {ClimbMode::zero_lift_buzz, 0.0, buzz},    {ClimbMode::zero_lift_buzz, 2.5, beeps},
        {ClimbMode::zero_lift_buzz, 5.0, beeps},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << mode_name(row.mode) << " at " << row.climb_mps << " m/s");
        const SoundSettings s = tuned(row.mode);
        const Heard heard = listen(play(s, {row.climb_mps, std::nullopt}, 4.0), rate_hz);
        // The end points and the straight line between them, written out here.
        const double share = std::abs(row.climb_mps) / full_scale_mps;
        switch (row.kind) {
            case silent: EXPECT_EQ(heard.sounding_fraction, 0.0); break;
            case tone:
                EXPECT_GT(heard.sounding_fraction, 0.99);
                EXPECT_NEAR(heard.pitch_hz, s.zero_hz - (s.zero_hz - s.full_sink_hz) * share, 3.0);
                break;
            case beeps:
                EXPECT_NEAR(heard.pitch_hz, s.zero_hz + (s.full_climb_hz - s.zero_hz) * share, 4.0);
                EXPECT_NEAR(heard.period_s, s.zero_period_s + (s.full_climb_period_s - s.zero_period_s) * share, 0.002);
                EXPECT_NEAR(heard.sounding_fraction, s.zero_duty + (s.full_climb_duty - s.zero_duty) * share, 0.02);
                break;
            case buzz:
                EXPECT_NEAR(heard.pitch_hz, s.zero_hz, 6.0);
                EXPECT_NEAR(heard.period_s, buzz_period_s, 0.002);
                EXPECT_NEAR(heard.sounding_fraction, buzz_duty, 0.06);
                break;
        }
    }
}

TEST(VarioTone, TheDeadBandIsSilentInsideAndSoundsAtItsEdges) {
    SoundSettings s;
    s.dead_band = DeadBand{-1.0, 0.5};
    for (double climb : {-0.99, -0.3, 0.0, 0.49}) {
        EXPECT_EQ(listen(play(s, {climb, std::nullopt}, 1.0), rate_hz).sounding_fraction, 0.0) << climb;
    }
    for (double climb : {-1.0, 0.5}) {
        EXPECT_GT(listen(play(s, {climb, std::nullopt}, 1.0), rate_hz).sounding_fraction, 0.3) << climb;
    }
    // Off, and a reading that is no number, are silent too.
    EXPECT_EQ(listen(play(s, {std::nullopt, std::nullopt}, 0.5), rate_hz).sounding_fraction, 0.0);
    EXPECT_EQ(listen(play(s, {std::nan(""), std::nullopt}, 0.5), rate_hz).sounding_fraction, 0.0);
}

TEST(VarioTone, InSpeedToFlyIndicationTheSpeedCommandSoundsInsteadOfTheClimb) {
    SoundSettings s = tuned(ClimbMode::climb_only);
    s.speed_command = true;
    s.speed_command_dead_band = DeadBand{-1.0, 1.0};
    const double climb = 2.5;   // the netto needle; its beeps would be 1000 Hz
    // Push (flying too slow): the low tone of the same sink, though the climb's mode is climb only.
    const Heard push = listen(play(s, {climb, -2.5}, 2.0), rate_hz);
    EXPECT_GT(push.sounding_fraction, 0.99);
    EXPECT_NEAR(push.pitch_hz, s.zero_hz - (s.zero_hz - s.full_sink_hz) * 0.5, 3.0);
    // Pull up (too fast): beeps.
    const Heard pull = listen(play(s, {climb, 5.0}, 3.0), rate_hz);
    EXPECT_NEAR(pull.pitch_hz, s.full_climb_hz, 4.0);
    EXPECT_NEAR(pull.period_s, s.full_climb_period_s, 0.002);
    // On speed, inside its own dead band: silent, whatever the climb.
    EXPECT_EQ(listen(play(s, {climb, 0.5}, 1.0), rate_hz).sounding_fraction, 0.0);
    // Without the speed-command sound, or outside speed-to-fly indication, the climb sounds.
    const double climb_hz = s.zero_hz + (s.full_climb_hz - s.zero_hz) * 0.5;
    EXPECT_NEAR(listen(play(s, {climb, std::nullopt}, 2.0), rate_hz).pitch_hz, climb_hz, 4.0);
    s.speed_command = false;
    EXPECT_NEAR(listen(play(s, {climb, -2.5}, 2.0), rate_hz).pitch_hz, climb_hz, 4.0);
}

TEST(VarioTone, TheFilterFollowsAStepWithItsTimeConstant) {
    SoundSettings s;
    s.filter_s = 1.0;
    VarioTone tone(rate_hz, s);
    std::vector<std::int16_t> samples(rate_hz);
    tone.set_reading({-1.0, std::nullopt});
    tone.render(samples);   // settled at once: the filter starts at the first reading
    EXPECT_NEAR(listen(samples, rate_hz).pitch_hz, 440.0, 2.0);
    tone.set_reading({-4.0, std::nullopt});
    std::vector<std::int16_t> after(static_cast<std::size_t>(1.05 * rate_hz));
    tone.render(after);
    // Around one time constant on, the reading has come 63 % of the way.
    const std::span<const std::int16_t> around(after.data() + static_cast<std::size_t>(0.95 * rate_hz),
                                               static_cast<std::size_t>(0.1 * rate_hz));
    const double value_mps = -1.0 - 3.0 * (1.0 - std::exp(-1.0));
    EXPECT_NEAR(listen(around, rate_hz).pitch_hz, s.zero_hz + (s.zero_hz - s.full_sink_hz) * value_mps / full_scale_mps, 4.0);
}

// The tone's own largest step between samples at its highest pitch and
// level, and a little room for the glide.
double largest_step(double pitch_hz, double volume) { return 1.05 * 30000.0 * volume * 2.0 * std::numbers::pi * pitch_hz / rate_hz; }

TEST(VarioTone, NeverClicksAtBeepEdgesPitchChangesOrModeChanges) {
    SoundSettings plain;
    plain.volume = 1.0;
    SoundSettings buzzing = tuned(ClimbMode::zero_lift_buzz);
    buzzing.volume = 1.0;
    buzzing.speed_command = true;
    SoundSettings filtered = buzzing;
    filtered.filter_s = 0.3;
    struct Step {
        const SoundSettings* settings;   // new settings before the reading, or none
        SoundReading reading;
    };
    const Step steps[] = {
        {&plain, {-4.0, {}}},   {nullptr, {4.5, {}}},      {nullptr, {-0.5, {}}},  {nullptr, {0.2, {}}},
        {nullptr, {-5.0, {}}},  {nullptr, {5.0, {}}},      {&buzzing, {5.0, {}}},   {nullptr, {0.0, {}}},
        {nullptr, {0.0, -3.0}}, {nullptr, {0.0, 4.0}},     {nullptr, {-3.0, {}}},  {&filtered, {4.0, {}}},
        {nullptr, {-0.3, {}}},  {nullptr, {{}, {}}},       {&plain, {1.0, {}}},    {nullptr, {{}, {}}},
    };
    VarioTone tone(rate_hz, plain);
    std::vector<std::int16_t> samples;
    for (const Step& step : steps) {
        if (step.settings != nullptr) tone.set_settings(*step.settings);
        tone.set_reading(step.reading);
        std::vector<std::int16_t> frame(rate_hz / 4);
        tone.render(frame);
        samples.insert(samples.end(), frame.begin(), frame.end());
    }
    const double highest_hz = std::max(plain.full_climb_hz, buzzing.full_climb_hz);
    for (std::size_t i = 1; i < samples.size(); ++i) {
        ASSERT_LE(std::abs(samples[i] - samples[i - 1]), largest_step(highest_hz, 1.0)) << "sample " << i;
    }
    EXPECT_EQ(samples.back(), 0) << "silent once off";
}

}  // namespace
