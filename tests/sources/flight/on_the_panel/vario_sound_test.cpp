// The flight's vario.wav heard against its trace: where the variometer's
// needle shows a steady climb the sound beeps above 500 Hz with the
// documented period; where it shows a steady sink it is a continuous tone
// below 500 Hz; while the instrument is off it is silent.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/outputs/sound/vario_tone.h"
#include "tests/sources/flight/on_the_panel/flown_folders.h"
#include "tests/support/trace_csv.h"
#include "tests/support/wav_sound.h"

namespace {

namespace fs = std::filesystem;
using namespace bench;

using Wav = test_support::WavSound;
using test_support::read_wav;

struct TraceRow {
    double time_s;
    std::optional<double> needle;   // the variometer's needle value, none while hidden
};

std::vector<TraceRow> read_needle(const fs::path& file) {
    std::vector<TraceRow> rows;
    for (const auto& fields : test_support::read_trace(file)) {
        TraceRow row{std::stod(fields.at("time_s")), std::nullopt};
        const std::string& value = fields.at("zendavar.vario_needle_value");
        if (fields.at("zendavar.vario_needle_hidden") == "0" && !value.empty()) row.needle = std::stod(value);
        rows.push_back(row);
    }
    return rows;
}

// The sound over [from_s, from_s + length_s): which 5 ms blocks sound, the
// pitch from the zero crossings inside sounding blocks, and the beeps' onsets.
struct Heard {
    double sounding_fraction = 0.0;
    double pitch_hz = 0.0;
    std::vector<double> onsets_s;
};

Heard listen(const Wav& wav, double from_s, double length_s) {
    const int block = wav.rate_hz / 200;
    const auto first = static_cast<std::size_t>(from_s * wav.rate_hz);
    const auto count = static_cast<std::size_t>(length_s * wav.rate_hz) / static_cast<std::size_t>(block);
    Heard heard;
    int loud_blocks = 0, crossings = 0, loud_samples = 0;
    bool was_loud = true;
    for (std::size_t b = 0; b < count; ++b) {
        const std::size_t start = first + b * static_cast<std::size_t>(block);
        int peak = 0;
        for (std::size_t i = start; i < start + static_cast<std::size_t>(block); ++i) peak = std::max(peak, std::abs(static_cast<int>(wav.samples[i])));
        const bool loud = peak > 3000;
        if (loud) {
            ++loud_blocks;
            for (std::size_t i = start + 1; i < start + static_cast<std::size_t>(block); ++i) {
                if ((wav.samples[i - 1] < 0) != (wav.samples[i] < 0)) ++crossings;
            }
            loud_samples += block - 1;
        }
        if (loud && !was_loud) heard.onsets_s.push_back(static_cast<double>(start) / wav.rate_hz);
        was_loud = loud;
    }
    heard.sounding_fraction = static_cast<double>(loud_blocks) / static_cast<double>(count);
    heard.pitch_hz = loud_samples > 0 ? crossings / 2.0 * wav.rate_hz / loud_samples : 0.0;
    return heard;
}

// The start of the first stretch of `length_s` where the needle stays visible
// and `steady` holds for every trace row, after `after_s`.
std::optional<double> steady_stretch(const std::vector<TraceRow>& rows, double length_s, double after_s,
                                     bool (*steady)(double)) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].time_s < after_s) continue;
        std::size_t j = i;
        while (j < rows.size() && rows[j].needle && steady(*rows[j].needle) && rows[j].time_s < rows[i].time_s + length_s) ++j;
        if (j < rows.size() && rows[j].time_s >= rows[i].time_s + length_s) return rows[i].time_s;
    }
    return std::nullopt;
}

double mean_needle_mps(const std::vector<TraceRow>& rows, double from_s, double length_s) {
    double sum = 0.0;
    int n = 0;
    for (const TraceRow& row : rows) {
        if (row.time_s >= from_s && row.time_s <= from_s + length_s && row.needle) {
            sum += *row.needle / 256.0;
            ++n;
        }
    }
    return sum / n;
}

// The flight of seed 4 without pictures, flown once for the binary (the folder tests compare it too).
class FlightSound : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const flight_test::FlownFolder& flown = flight_test::flown_folder(4, false);
        folder_ = &flown.folder;
        ASSERT_EQ(flown.exit_code, 0) << flown.errors;
        EXPECT_NE(flown.printed.find("vario.wav"), std::string::npos) << flown.printed;
    }
    static const fs::path* folder_;
};
const fs::path* FlightSound::folder_ = nullptr;

constexpr double stretch_s = 2.5;
constexpr double after_start_up_s = 60.0;   // the start-up holds the needle down

TEST_F(FlightSound, ClimbBeepsHigherAndFasterSinkIsAContinuousLowToneAndOffIsSilent) {
    const Wav wav = read_wav(*folder_ / "vario.wav");
    const std::vector<TraceRow> rows = read_needle(*folder_ / "trace.csv");
    ASSERT_GT(wav.rate_hz, 3000);
    EXPECT_NEAR(static_cast<double>(wav.samples.size()) / wav.rate_hz, rows.back().time_s + 0.05, 0.1)
        << "the sound lasts as long as the flight";

    const auto climb = steady_stretch(rows, stretch_s, after_start_up_s, [](double v) { return v > 1.5 * 256; });
    ASSERT_TRUE(climb) << "no steady climb in the flight";
    const double climb_mps = mean_needle_mps(rows, *climb, stretch_s);
    const Heard up = listen(wav, *climb, stretch_s);
    const audio::SoundSettings sound;   // the default profile's
    const audio::ToneShape expected_up = audio::tone_for(audio::SoundReading{climb_mps, std::nullopt}, sound);
    EXPECT_NEAR(up.sounding_fraction, expected_up.beep_duty, 0.12) << "beeping at " << *climb << " s";
    EXPECT_GT(up.pitch_hz, 500.0);
    EXPECT_NEAR(up.pitch_hz, expected_up.pitch_hz, 0.06 * expected_up.pitch_hz) << "at " << climb_mps << " m/s";
    ASSERT_GE(up.onsets_s.size(), 3u);
    const double period_s = (up.onsets_s.back() - up.onsets_s.front()) / static_cast<double>(up.onsets_s.size() - 1);
    EXPECT_NEAR(period_s, *expected_up.beep_period_s, 0.1 * *expected_up.beep_period_s) << "at " << climb_mps << " m/s";

    const auto sink = steady_stretch(rows, stretch_s, after_start_up_s, [](double v) { return v < -1.0 * 256; });
    ASSERT_TRUE(sink) << "no steady sink in the flight";
    const double sink_mps = mean_needle_mps(rows, *sink, stretch_s);
    const Heard down = listen(wav, *sink, stretch_s);
    EXPECT_GT(down.sounding_fraction, 0.99) << "continuous at " << *sink << " s";
    EXPECT_LT(down.pitch_hz, 500.0);
    EXPECT_NEAR(down.pitch_hz, audio::tone_for(audio::SoundReading{sink_mps, std::nullopt}, sound).pitch_hz, 25.0) << "at " << sink_mps << " m/s";

    const Heard parked = listen(wav, 0.0, 10.0);   // on the ground, before the pilot switches on
    EXPECT_EQ(parked.sounding_fraction, 0.0) << "silent while the variometer is off";
}

}  // namespace
