// The audio variometer's synthesiser: the tone for a reading (a table from
// the documented end points), silence when off or in the dead band, and a
// waveform without clicks when the reading jumps.
#include "bench/outputs/sound/vario_tone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using namespace bench::audio;

TEST(ToneFor, FollowsTheNeedleBetweenTheDocumentedEndPoints) {
    struct Row {
        double climb_mps;
        double pitch_hz;
        double period_s;   // 0: continuous
    };
    const Row rows[] = {
        {0.0, 500.0, 0.600},   {2.5, 1000.0, 0.375}, {5.0, 1500.0, 0.150}, {7.0, 1500.0, 0.150},
        {-2.5, 350.0, 0.0},    {-5.0, 200.0, 0.0},   {-9.0, 200.0, 0.0},   {1.0, 700.0, 0.510},
    };
    for (const Row& row : rows) {
        const ToneShape tone = tone_for(row.climb_mps);
        EXPECT_TRUE(tone.sounding) << row.climb_mps;
        EXPECT_NEAR(tone.pitch_hz, row.pitch_hz, 1e-9) << row.climb_mps;
        if (row.period_s > 0.0) {
            ASSERT_TRUE(tone.beep_period_s.has_value()) << row.climb_mps;
            EXPECT_NEAR(*tone.beep_period_s, row.period_s, 1e-9) << row.climb_mps;
        } else {
            EXPECT_FALSE(tone.beep_period_s.has_value()) << row.climb_mps;
        }
    }
}

TEST(ToneFor, IsSilentWhenOffInsideTheDeadBandOrForANonsenseReading) {
    EXPECT_FALSE(tone_for(std::nullopt).sounding);
    EXPECT_FALSE(tone_for(std::nan("")).sounding);
    const DeadBand band{-1.0, 0.5};
    EXPECT_FALSE(tone_for(0.0, band).sounding);
    EXPECT_FALSE(tone_for(-0.9, band).sounding);
    EXPECT_TRUE(tone_for(-1.0, band).sounding) << "the band's edges sound";
    EXPECT_TRUE(tone_for(0.5, band).sounding);
    EXPECT_TRUE(tone_for(2.0, band).sounding);
}

// The largest step between neighbouring samples a sine of `pitch_hz` at full
// volume can take, and some room for the glide and the ramps.
double largest_step(double pitch_hz, int rate_hz) { return 1.15 * 32767.0 * 2.0 * std::numbers::pi * pitch_hz / rate_hz; }

TEST(VarioTone, NeverJumpsWhenTheReadingJumps) {
    constexpr int rate = 44100;
    VarioTone tone(rate, 1.0);
    std::vector<std::int16_t> samples;
    const double readings[] = {-4.0, 4.5, -0.5, 0.2, -5.0, 5.0, 1.0};
    for (double climb : readings) {
        tone.set_climb(climb);
        std::vector<std::int16_t> frame(rate / 18);
        tone.render(frame);
        samples.insert(samples.end(), frame.begin(), frame.end());
    }
    tone.set_climb(std::nullopt);
    std::vector<std::int16_t> fade(rate / 18);
    tone.render(fade);
    samples.insert(samples.end(), fade.begin(), fade.end());
    for (std::size_t i = 1; i < samples.size(); ++i) {
        ASSERT_LE(std::abs(samples[i] - samples[i - 1]), largest_step(1500.0, rate)) << "sample " << i;
    }
    EXPECT_EQ(samples.back(), 0) << "silent once off";
}

TEST(VarioTone, BeepsForHalfThePeriodInClimbAndHoldsItsToneInSink) {
    constexpr int rate = 8000;
    const auto sounding_fraction = [](double climb) {
        VarioTone tone(rate, 0.5);
        tone.set_climb(climb);
        std::vector<std::int16_t> samples(rate * 3);
        tone.render(samples);
        // In 2 ms blocks: a block sounds when its peak is above a tenth of full.
        int loud = 0, blocks = 0;
        for (std::size_t at = 0; at + 16 <= samples.size(); at += 16, ++blocks) {
            int peak = 0;
            for (std::size_t i = at; i < at + 16; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
            if (peak > 3277) ++loud;
        }
        return static_cast<double>(loud) / blocks;
    };
    EXPECT_NEAR(sounding_fraction(2.0), beep_on_fraction, 0.05);
    EXPECT_GT(sounding_fraction(-2.0), 0.99);
}

}  // namespace
