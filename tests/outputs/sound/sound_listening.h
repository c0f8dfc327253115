// Listening to synthesised samples as a pilot would: which 1 ms blocks sound
// (above half the loudest sample, so that a beep's ramps up and down cancel),
// the pitch from the zero crossings inside sounding stretches, and the
// beeps' onsets, so that a test measures the sound rather than restating
// the synthesiser's formulas.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

namespace sound_test {

struct Heard {
    double sounding_fraction = 0.0;   // of the blocks; with beeps, over whole periods
    double pitch_hz = 0.0;            // 0 when silent
    double period_s = 0.0;            // between beep onsets; 0 with fewer than three onsets
    int onsets = 0;
};

inline Heard listen(std::span<const std::int16_t> samples, int rate_hz) {
    const std::size_t block = static_cast<std::size_t>(rate_hz / 1000);
    int loudest = 0;
    for (const std::int16_t sample : samples) loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
    const int loud_level = std::max(1, loudest / 2);
    std::vector<bool> loud;
    for (std::size_t at = 0; at + block <= samples.size(); at += block) {
        int peak = 0;
        for (std::size_t i = at; i < at + block; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
        loud.push_back(peak > loud_level);
    }
    Heard heard;
    std::vector<std::size_t> onsets;   // in blocks
    double cycles = 0.0, cycle_samples = 0.0;
    for (std::size_t b = 0; b < loud.size(); ++b) {
        if (!loud[b] || (b > 0 && loud[b - 1])) continue;
        onsets.push_back(b);
        // The stretch's rising zero crossings, placed between samples by interpolation.
        std::size_t end = b;
        while (end < loud.size() && loud[end]) ++end;
        double first = -1.0, last = -1.0;
        int count = 0;
        for (std::size_t i = std::max<std::size_t>(b * block, 1); i < end * block; ++i) {
            if (!(samples[i - 1] < 0 && samples[i] >= 0)) continue;
            const double at = static_cast<double>(i - 1) + samples[i - 1] / static_cast<double>(samples[i - 1] - samples[i]);
            if (first < 0.0) first = at;
            last = at;
            ++count;
        }
        if (count >= 2) {
            cycles += count - 1;
            cycle_samples += last - first;
        }
    }
    heard.pitch_hz = cycle_samples > 0.0 ? cycles * rate_hz / cycle_samples : 0.0;
    heard.onsets = static_cast<int>(onsets.size());
    const auto fraction = [&](std::size_t from, std::size_t to) {
        return to > from ? static_cast<double>(std::count(loud.begin() + static_cast<std::ptrdiff_t>(from),
                                                          loud.begin() + static_cast<std::ptrdiff_t>(to), true)) /
                               static_cast<double>(to - from)
                         : 0.0;
    };
    heard.sounding_fraction = fraction(0, loud.size());
    // The first onset is the reading's start; the period and the duty from the later ones.
    if (onsets.size() >= 3) {
        heard.period_s = static_cast<double>((onsets.back() - onsets[1]) * block) / static_cast<double>(onsets.size() - 2) / rate_hz;
        heard.sounding_fraction = fraction(onsets[1], onsets.back());
    }
    return heard;
}

}  // namespace sound_test
