// The sound's other paths: the device's buffers make the samples vario.wav
// gets from the same frames, the demo plays the scale and the speed command
// and hands the device back its own sound, the profiles are valid and the
// default is the sound the bench always made, and the options set a profile
// and then each setting given, in whatever order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bench/outputs/sound/device_sound.h"
#include "bench/outputs/sound/sound_demo.h"
#include "bench/outputs/sound/sound_options.h"
#include "bench/outputs/sound/sound_profiles.h"
#include "bench/outputs/sound/vario_sound_track.h"
#include "tests/outputs/sound/sound_listening.h"

namespace {

using namespace bench::audio;

TEST(DevicePath, MakesTheSamplesOfVarioWavFromTheSameFrames) {
    constexpr int rate_hz = 8000;
    constexpr std::int64_t frame_ms = 55;
    constexpr std::size_t frame_samples = rate_hz * frame_ms / 1000;   // 440: four device buffers of 110
    // One round lasts 9 x 55 = 495 ms, shorter than the default profile's 600 ms beep period at
    // zero, so the six rounds change the reading at different points of the beeps. They also pass
    // from off to sounding and back again each time.
    const SoundReading frames[] = {
        {{}, {}}, {1.2, {}}, {1.3, {}}, {-2.0, {}}, {-2.1, 1.5}, {0.1, -2.0}, {0.1, -2.0}, {3.0, {}}, {{}, {}},
    };
    for (const char* name : {"default", "buzz", "cross-country"}) {
        SCOPED_TRACE(name);
        // Copied by value because the SoundProfiles here is a temporary that is gone at the end of
        // the statement; a reference into it would dangle.
        const SoundSettings settings = SoundProfiles().find(name)->settings;
        VarioSoundTrack track(settings, rate_hz);
        DeviceSound device(rate_hz, settings);
        std::vector<std::int16_t> played;
        for (int round = 0; round < 6; ++round) {
            for (const SoundReading& frame : frames) {
                // The track is told how long the frame lasts, while the device only gets the
                // reading and moves on by the samples it is asked for. The reading must therefore
                // be set before the frame's four buffers are filled.
                track.add_frame(frame, frame_ms);
                device.set_reading(frame);
                for (std::size_t at = 0; at < frame_samples; at += 110) {
                    std::vector<std::int16_t> buffer(110);
                    device.fill(buffer);
                    played.insert(played.end(), buffer.begin(), buffer.end());
                }
            }
        }
        // Equality is exact, sample for sample, so the tone has to run on unbroken from one buffer
        // to the next. The check after it rules out two silent outputs, which would be equal as
        // well.
        EXPECT_EQ(played, track.samples());
        EXPECT_TRUE(std::any_of(played.begin(), played.end(), [](std::int16_t s) { return s != 0; }));
    }
}

TEST(SoundDemo, PlaysTheClimbScaleThenTheSpeedCommand) {
    constexpr int rate_hz = 44100;
    const SoundSettings settings;   // the speed-command sound off: the demo plays it all the same
    const std::vector<std::int16_t> samples = demo_samples(settings, rate_hz);
    double at_s = 0.0;
    for (const DemoStep& step : demo_steps()) {
        // The middle of the step, past the glide from the one before.
        const auto from = static_cast<std::size_t>((at_s + 0.25 * step.seconds) * rate_hz);
        // Half the step's length, starting a quarter in: a step of 2 s is heard from 0.5 s to 1.5
        // s.
        const auto count = static_cast<std::size_t>(0.5 * step.seconds * rate_hz);
        at_s += step.seconds;
        const sound_test::Heard heard = sound_test::listen(std::span(samples).subspan(from, count), rate_hz);
        // The expected tone is that of the speed command where the step has one and of the climb
        // otherwise; the second member tells tone_for which of the two it is given.
        const ToneShape shape = tone_for(PlayedValue{step.reading.speed_command_mps ? step.reading.speed_command_mps
                                                                                    : step.reading.climb_mps,
                                                     step.reading.speed_command_mps.has_value()},
                                         settings);
        SCOPED_TRACE(testing::Message() << "the step ending at " << at_s << " s");
        if (!shape.sounding) {
            EXPECT_EQ(heard.sounding_fraction, 0.0);
        } else {
            EXPECT_NEAR(heard.pitch_hz, shape.pitch_hz, 5.0);
        }
    }
    // The total is rounded once from the summed seconds, so rounding each step by itself could
    // give a different length.
    EXPECT_EQ(samples.size(), static_cast<std::size_t>(std::lround(at_s * rate_hz)));

    // On the device the demo takes over the readings and gives them back, with the device's own settings.
    DeviceSound device(8000, settings);
    // Both values are set on purpose. These settings have the speed-command sound off, so only the
    // climb may be heard once the demo is over.
    device.set_reading({2.0, 3.0});
    device.start_demo();
    std::vector<std::int16_t> buffer(512);
    while (device.playing_demo()) device.fill(buffer);
    std::vector<std::int16_t> after(8000 * 2);
    device.fill(after);
    const sound_test::Heard heard = sound_test::listen(after, 8000);
    // A climb of 2 m/s lies 2/5 of the way from 500 Hz to 1500 Hz: 500 + 1000 x 0.4 = 900 Hz. The
    // speed command of 3 would give 1100 Hz, well outside the tolerance.
    EXPECT_NEAR(heard.pitch_hz, 900.0, 8.0) << "the climb of 2 m/s again, not the speed command";
}

TEST(SoundProfiles, AreValidAndTheDefaultIsTheSoundAsItWas) {
    const SoundProfiles profiles;
    for (const SoundProfile& profile : profiles.all()) {
        // The fault is dereferenced only in the failure message, which googletest evaluates only
        // when the expectation fails, that is, when there is a fault to print.
        EXPECT_FALSE(settings_fault(profile.settings)) << profile.name << ": " << *settings_fault(profile.settings);
    }
    const SoundSettings& sound = profiles.find(default_profile_name)->settings;
    // The bench's sound before it could be tuned: 500 Hz and a beep every 600 ms at zero, 1500 Hz and
    // 150 ms at +5 m/s, half of each period sounding, 200 Hz at -5 m/s, every reading sounding, no filter.
    EXPECT_EQ(sound.mode, ClimbMode::climb_and_sink);
    EXPECT_EQ(std::vector<double>({sound.zero_hz, sound.full_climb_hz, sound.full_sink_hz, sound.zero_period_s,
                                   sound.full_climb_period_s, sound.zero_duty, sound.full_climb_duty, sound.filter_s,
                                   sound.volume}),
              std::vector<double>({500.0, 1500.0, 200.0, 0.6, 0.15, 0.5, 0.5, 0.0, 0.5}));
    EXPECT_FALSE(sound.dead_band);
    EXPECT_FALSE(sound.speed_command);
}

TEST(SoundProfiles, ASettingsFileAddsOrReplacesAndBadSettingsAreRefusedByName) {
    SoundProfiles profiles;
    SoundSettings mine;
    mine.zero_hz = 700.0;
    profiles.add({"mine", "my own", mine});
    profiles.add({"low", "replaced", mine});
    EXPECT_EQ(profiles.find("mine")->settings.zero_hz, 700.0);
    EXPECT_EQ(profiles.find("low")->about, "replaced");
    // Two profiles were added but the list grows by one, since "low" takes the place of the
    // built-in profile of that name.
    EXPECT_EQ(profiles.all().size(), SoundProfiles().all().size() + 1);
    mine.zero_duty = 0.95;
    try {
        profiles.add({"loud", "", mine});
        // Reached only if add() did not throw; FAIL then leaves the test at once.
        FAIL() << "a duty of 95 % was taken";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("'loud'"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("duty"), std::string::npos) << error.what();
    }
    // A refused profile leaves nothing behind: the settings are checked before the profile is
    // stored.
    EXPECT_EQ(profiles.find("loud"), nullptr);
}

// The options parsed as a command line would give them.
SoundSettings parsed(std::vector<std::string> args) {
    CLI::App command;
    SoundSettings settings;
    // The options write into the local `settings`, which therefore has to outlive the parse and
    // holds the result only after it.
    add_sound_options(command, settings);
    // CLI11 takes a vector of arguments from its back, so without the reversal each value would be
    // read before its option.
    std::reverse(args.begin(), args.end());
    command.parse(args);
    return settings;
}

TEST(SoundOptions, SetTheProfileThenEachSettingGivenInAnyOrder) {
    const SoundSettings buzz = SoundProfiles().find("buzz")->settings;
    // In the first order the profile comes after the pitch and would overwrite it if options took
    // effect as they are read. The three pitches are full sink, zero and full climb.
    for (const auto& args : {std::vector<std::string>{"--pitch", "150:450:1200", "--sound-profile", "buzz"},
                             std::vector<std::string>{"--sound-profile", "buzz", "--pitch", "150:450:1200"}}) {
        const SoundSettings s = parsed(args);
        EXPECT_EQ(s.mode, ClimbMode::zero_lift_buzz);
        // The command line gives no filter, so the profile's own must remain.
        EXPECT_EQ(s.filter_s, buzz.filter_s);
        EXPECT_EQ(s.full_sink_hz, 150.0);
        EXPECT_EQ(s.zero_hz, 450.0);
        EXPECT_EQ(s.full_climb_hz, 1200.0);
    }
    // The profile stands last again, so every value given before it has to survive. Periods are
    // given in milliseconds and duties and volume in percent, but kept as seconds and fractions:
    // 700 becomes 0.7 s, 30 becomes 0.3. The filter is in seconds already.
    const SoundSettings s = parsed({"--sound-mode", "climb", "--dead-band", "none", "--beep-period", "700:200",
                                    "--beep-duty", "30:60", "--sound-filter", "0.5", "--volume", "20",
                                    "--speed-command", "on", "--sc-dead-band", "-2:1.5", "--sound-profile", "buzz"});
    EXPECT_EQ(s.mode, ClimbMode::climb_only);
    EXPECT_FALSE(s.dead_band);
    EXPECT_DOUBLE_EQ(s.zero_period_s, 0.7);
    EXPECT_DOUBLE_EQ(s.full_climb_period_s, 0.2);
    EXPECT_DOUBLE_EQ(s.zero_duty, 0.3);
    EXPECT_DOUBLE_EQ(s.full_climb_duty, 0.6);
    EXPECT_EQ(s.filter_s, 0.5);
    EXPECT_DOUBLE_EQ(s.volume, 0.2);
    EXPECT_TRUE(s.speed_command);
    EXPECT_EQ(s.speed_command_dead_band->low_mps, -2.0);
    EXPECT_EQ(s.speed_command_dead_band->high_mps, 1.5);
}

TEST(SoundOptions, RefuseValuesOutsideTheirLimitsNamingTheOption) {
    // The rows fail in different ways: unknown names, two pitches instead of three, numbers beyond
    // a limit, a dead band whose low edge lies above its high one, and text where a number
    // belongs. The duty of 95 percent is the same 0.95 that a profile is refused for.
    const std::vector<std::vector<std::string>> bad = {
        {"--sound-profile", "loud"}, {"--sound-mode", "beeps"},      {"--pitch", "200:500"},
        {"--pitch", "20:500:1500"},  {"--beep-period", "600:10"},    {"--beep-duty", "50:95"},
        {"--sound-filter", "0.05"},  {"--sound-filter", "6"},        {"--dead-band", "1:-1"},
        {"--volume", "120"},         {"--sc-dead-band", "1:x"},      {"--speed-command", "yes"},
    };
    for (const auto& args : bad) {
        try {
            // Only a CLI11 parse error counts as a refusal; an exception of another type would
            // escape the catch and fail the test. ADD_FAILURE does not return, so the remaining
            // rows are still tried.
            parsed(args);
            ADD_FAILURE() << args[0] << " " << args[1] << " was taken";
        } catch (const CLI::ParseError& error) {
            EXPECT_NE(std::string(error.what()).find(args[0]), std::string::npos) << error.what();
        }
    }
}

}  // namespace
