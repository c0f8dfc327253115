// `panel sound`: the audio variometer on its own: its profiles listed, its
// demo written to a WAV file, its latency measured on this machine's device.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>

#include "bench/commands/command_line.h"
#include "bench/core/command_errors.h"
#include "bench/loop/live_session.h"
#include "bench/outputs/sound/sound_demo.h"
#include "bench/outputs/sound/sound_latency.h"
#include "bench/outputs/sound/sound_options.h"
#include "bench/outputs/sound/sound_output.h"
#include "bench/outputs/sound/wav_file.h"

namespace bench {
namespace {

// The demo's file is for listening: the device's usual rate.
constexpr int demo_sample_rate_hz = 44100;

// What the command line was parsed into. The parser writes straight into these fields, and the
// callback reads them once parsing is done. That at most one of the three flags is set, and that
// `out` comes together with `demo`, is enforced by the option rules in add_sound_command, not by
// this struct.
struct SoundCommandOptions {
    audio::SoundSettings settings;
    bool list_profiles = false;
    bool demo = false;
    bool latency = false;
    std::optional<std::filesystem::path> out;
    int frames_per_second = loop::default_frames_per_second;
};

// A band as its low and high edge in m/s, so edges of -0.5 and 0.3 give "-0.5:0.3". A missing band
// gives "none". %g writes at most 13 characters a number, so two numbers and the colon fit the 64
// bytes.
std::string band_text(const std::optional<audio::DeadBand>& band) {
    if (!band) return "none";
    char text[64];
    std::snprintf(text, sizeof text, "%g:%g", band->low_mps, band->high_mps);
    return text;
}

// Prints each profile as its name and description, then its settings spelled as command-line
// options. Times and shares are held in seconds and fractions but printed in milliseconds and
// percent: a period of 0.5 s prints as 500, a duty of 0.25 as 25.
void list_profiles(std::ostream& out) {
    const audio::SoundProfiles profiles;
    for (const audio::SoundProfile& profile : profiles.all()) {
        const audio::SoundSettings& s = profile.settings;
        char line[400];
        // The strings made inside this call live until the whole statement ends, so their c_str()
        // pointers hold while snprintf reads them.
        std::snprintf(line, sizeof line,
                      "%s: %s\n  --sound-mode %s --dead-band %s --pitch %g:%g:%g --beep-period %g:%g --beep-duty %g:%g "
                      "--sound-filter %g --volume %g --speed-command %s --sc-dead-band %s\n",
                      profile.name.c_str(), profile.about.c_str(), std::string(audio::mode_name(s.mode)).c_str(),
                      band_text(s.dead_band).c_str(), s.full_sink_hz, s.zero_hz, s.full_climb_hz, s.zero_period_s * 1000.0,
                      s.full_climb_period_s * 1000.0, s.zero_duty * 100.0, s.full_climb_duty * 100.0, s.filter_s,
                      s.volume * 100.0, s.speed_command ? "on" : "off", band_text(s.speed_command_dead_band).c_str());
        out << line;
    }
}

// Needs options.out to be set, as it is dereferenced unchecked; the parser lets --demo through
// only together with --out. The result line is printed after write_wav has returned, so a write
// that throws announces no file. Its length is samples over rate: 441000 samples at 44100 Hz make
// 10.0 s.
int write_demo(const SoundCommandOptions& options, std::ostream& out, std::ostream& errors) {
    return report_errors("panel sound", errors, [&] {
        const std::vector<std::int16_t> samples = audio::demo_samples(options.settings, demo_sample_rate_hz);
        audio::write_wav(*options.out, samples, demo_sample_rate_hz);
        char line[200];
        std::snprintf(line, sizeof line, "panel sound: the demo, %.1f s, in %s\n",
                      static_cast<double>(samples.size()) / demo_sample_rate_hz, options.out->string().c_str());
        out << line;
        return 0;
    });
}

// The delay from the frame whose needle changes to the sound that plays it:
// the wait for the device's next callback (a buffer at most), the buffer
// queued ahead of it, and the synthesiser's own response.
int measure_latency(const SoundCommandOptions& options, std::ostream& out, std::ostream& errors) {
    audio::SoundOutput device(options.settings, errors, "panel sound");
    const std::optional<audio::SoundDeviceFormat> format = device.format();
    // Without a format there is no rate to divide by, so the command ends here with exit code 2.
    if (!format) return 2;
    const double buffer_ms = 1000.0 * format->buffer_samples / format->sample_rate_hz;
    // Measured with the device's own rate and buffer size, so that the response belongs to the
    // same block length as the waits added to it below.
    const audio::SynthResponse response =
        audio::measure_synth_response(options.settings, format->sample_rate_hz, format->buffer_samples);
    const double frame_ms = 1000.0 / options.frames_per_second;
    // Two buffers, one waited for and one queued ahead, plus the response. With 441 samples at
    // 44100 Hz a buffer is 10 ms; an onset of 5 ms then gives 25 ms, which at 50 fps (20 ms a
    // frame) is 1.25 frames.
    const double worst_onset_ms = 2.0 * buffer_ms + response.onset_ms;
    const double worst_pitch_ms = 2.0 * buffer_ms + response.pitch_ms;
    char text[900];
    std::snprintf(text, sizeof text,
                  "device: %d Hz, a buffer of %d samples (the synthesiser's block): %.1f ms\n"
                  "waiting for the next buffer: up to %.1f ms; the buffer queued ahead: %.1f ms\n"
                  "synthesiser: a beep at half level %.1f ms after the reading; the pitch within 2 %% after %.1f ms\n"
                  "from the frame to the sound: up to %.1f ms (beep), %.1f ms (pitch settled); a frame at %d fps: %.1f ms\n"
                  "that is %.2f frames (beep), %.2f frames (pitch)\n",
                  format->sample_rate_hz, format->buffer_samples, buffer_ms, buffer_ms, buffer_ms, response.onset_ms,
                  response.pitch_ms, worst_onset_ms, worst_pitch_ms, options.frames_per_second, frame_ms,
                  worst_onset_ms / frame_ms, worst_pitch_ms / frame_ms);
    out << text;
    return 0;
}

}  // namespace

void add_sound_command(CommandLine& panel) {
    // Shared with the callback, which runs after this function has returned; the options below
    // also write into it, so it must outlive this scope.
    auto options = std::make_shared<SoundCommandOptions>();
    CLI::App& command = panel.add("sound", "the variometer's sound: its profiles, a demo to choose by ear, its latency",
                                  [options](std::ostream& out, std::ostream& errors) {
                                      // The exclusions below keep these choices apart, so the
                                      // order of the tests decides nothing between them. Latency
                                      // is the branch left when neither of the other flags is set.
                                      if (options->list_profiles) {
                                          list_profiles(out);
                                          return 0;
                                      }
                                      if (options->demo) return write_demo(*options, out, errors);
                                      return measure_latency(*options, out, errors);
                                  });
    CLI::Option* list = command.add_flag("--list-profiles", options->list_profiles, "list the sound profiles and their settings");
    CLI::Option* out = command.add_option("--out", options->out, "with --demo: the WAV file to write")->type_name("FILE");
    CLI::Option* demo = command
                            .add_flag("--demo", options->demo,
                                      "write the demo: the climb from -5 to +5 m/s, then the speed command from push to pull up")
                            ->needs(out);
    CLI::Option* latency = command.add_flag("--latency", options->latency,
                                            "open the sound device and measure the delay from a frame to its sound");
    command.add_option("--fps", options->frames_per_second, "with --latency: the panel's frames a second")
        ->type_name("N")
        ->check(CLI::Range(1, 200))
        ->capture_default_str()
        ->needs(latency);
    // A need works in one direction only. --demo already needs --out; this adds the reverse, and
    // can only come once both options exist.
    out->needs(demo);
    list->excludes(demo)->excludes(latency);
    demo->excludes(latency);
    audio::add_sound_options(command, options->settings, audio::SoundProfiles(), "--profile,--sound-profile");
    // At least one option; the 0 means no upper limit, so that --demo, --out and several sound
    // settings can be given together.
    command.require_option(1, 0);
    command.footer("One of --list-profiles, --demo or --latency. The sound's options (--profile NAME and those\n"
                   "after it) set the sound the demo and the latency play, as on panel live, fly and replay.");
}

}  // namespace bench
