// The sound's options: the profile first, then the settings given over it.
#include "bench/outputs/sound/sound_options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

namespace bench::audio {
namespace {

// "A:B[:C...]": `count` finite numbers; throws CLI::ValidationError naming the option.
std::vector<double> numbers(const std::string& option, const std::string& text, std::size_t count, const char* form) {
    std::vector<double> values;
    std::string_view rest = text;
    while (true) {
        const std::size_t colon = rest.find(':');
        // At the last part `colon` is npos, and substr(0, npos) takes all that is left.
        const std::string_view part = rest.substr(0, colon);
        double value = 0.0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // from_chars stops at the first character it cannot use, so `end` has to reach the end of
        // the part: "1.5x" is refused, as is the empty part in "1::3". It also reads "inf" and
        // "nan", which isfinite turns away.
        if (part.empty() || error != std::errc() || end != part.data() + part.size() || !std::isfinite(value)) break;
        values.push_back(value);
        if (colon == std::string_view::npos) break;
        rest = rest.substr(colon + 1);
    }
    // A bad part ends the loop early and usually leaves too few values. The colon count catches
    // the rest: "1:2:x" with a count of 2 yields two good values, but its two colons make three
    // parts.
    if (values.size() != count || std::count(text.begin(), text.end(), ':') + 1 != static_cast<std::ptrdiff_t>(count)) {
        throw CLI::ValidationError(option, std::string("takes ") + form + ", not '" + text + "'");
    }
    return values;
}

// Both ends belong to the range, so a value equal to `low` or `high` passes.
void check_within(const std::string& option, double value, double low, double high, const char* unit) {
    if (value < low || value > high) {
        throw CLI::ValidationError(option, std::to_string(value) + " " + unit + " is outside " + std::to_string(low) +
                                               ".." + std::to_string(high) + " " + unit);
    }
}

// "LOW:HIGH" in m/s with LOW below HIGH, or "none".
std::optional<DeadBand> dead_band(const std::string& option, const std::string& text) {
    // An empty optional means no dead band at all, which differs from leaving the option out: that
    // keeps the profile's band.
    if (text == "none") return std::nullopt;
    const std::vector<double> band = numbers(option, text, 2, "LOW:HIGH in m/s with LOW below HIGH, or none");
    // Equal ends are refused too, so "0:0" is an error and not an empty band.
    if (!(band[0] < band[1])) throw CLI::ValidationError(option, "takes LOW below HIGH, not '" + text + "'");
    return DeadBand{band[0], band[1]};
}

}  // namespace

// The options' functions run when the command line is parsed, after this call has returned. They
// hold `settings` by reference, so it must outlive the parsing. The profile option holds its own
// copy of `profiles`, because the default argument is a temporary that is gone by then.
void add_sound_options(CLI::App& command, SoundSettings& settings, const SoundProfiles& profiles,
                       const std::string& profile_names) {
    // CLI11 runs the options' functions in the order they are added here: the profile first.
    std::vector<std::string> names;
    // The accepted names come from the same table the option looks in, so a profile added to it
    // before this call can be chosen, and one added later cannot.
    for (const SoundProfile& profile : profiles.all()) names.push_back(profile.name);
    command
        .add_option_function<std::string>(
            profile_names,
            [&settings, profiles](const std::string& name) {
                // This replaces every setting at once, so run after another option it would wipe
                // out what that option set. With the profile first, "--volume 20 --sound-profile
                // low" still ends at a volume of 0.2.
                if (const SoundProfile* profile = profiles.find(name)) settings = profile->settings;
            },
            "the variometer's sound, a named set of the settings below (panel sound --list-profiles); default: " +
                std::string(default_profile_name))
        ->type_name("NAME")
        ->check(CLI::IsMember(names));
    std::vector<std::string> modes;
    for (ClimbMode mode : {ClimbMode::climb_only, ClimbMode::climb_and_sink, ClimbMode::zero_lift_buzz}) {
        modes.emplace_back(mode_name(mode));
    }
    // mode_named's result is dereferenced unchecked. That relies on IsMember, which CLI11 applies
    // before it calls the function, and on the list above being made with mode_name: a mode
    // missing from that list cannot be chosen.
    command
        .add_option_function<std::string>(
            "--sound-mode", [&settings](const std::string& name) { settings.mode = *mode_named(name); },
            "climb: beeps in climb only; climb-sink: and a tone in sink; buzz: and a buzz inside the dead band")
        ->type_name("climb|climb-sink|buzz")
        ->check(CLI::IsMember(modes));
    // Percent on the command line, a fraction in the settings: 50 is stored as 0.5. default_str
    // only changes the help text; without the option the volume stays as the settings or the
    // profile have it.
    command
        .add_option_function<double>(
            "--volume", [&settings](double percent) { settings.volume = percent / 100.0; },
            "the variometer's sound level, percent (0 silent)")
        ->type_name("PERCENT")
        ->check(CLI::Range(0.0, 100.0))
        ->default_str("50");
    command.add_option_function<std::string>(
               "--dead-band",
               [&settings](const std::string& text) { settings.dead_band = dead_band("--dead-band", text); },
               "keep the sound silent (or buzzing) between these climbs, m/s (for example -1:0.5), or none")
        ->type_name("LOW:HIGH");
    command
        .add_option_function<std::string>(
            "--pitch",
            [&settings](const std::string& text) {
                const std::vector<double> hz = numbers("--pitch", text, 3, "SINK:ZERO:CLIMB in Hz");
                // All three numbers are checked before the first is stored, so a refused option
                // leaves the settings as they were. The order of the three pitches is not checked.
                for (double each : hz) check_within("--pitch", each, lowest_pitch_hz, highest_pitch_hz, "Hz");
                settings.full_sink_hz = hz[0];
                settings.zero_hz = hz[1];
                settings.full_climb_hz = hz[2];
            },
            "the tone's pitch at full sink, at zero and at full climb, Hz (default 200:500:1500)")
        ->type_name("SINK:ZERO:CLIMB");
    command
        .add_option_function<std::string>(
            "--beep-period",
            [&settings](const std::string& text) {
                const std::vector<double> ms = numbers("--beep-period", text, 2, "ZERO:CLIMB in ms");
                // The limits are in seconds and the option in milliseconds, so the limits are
                // scaled up for the check and the values down for storing: "600:150" becomes 0.6
                // and 0.15.
                for (double each : ms) check_within("--beep-period", each, shortest_period_s * 1000.0, longest_period_s * 1000.0, "ms");
                settings.zero_period_s = ms[0] / 1000.0;
                settings.full_climb_period_s = ms[1] / 1000.0;
            },
            "a beep every so often at zero and at full climb, ms (default 600:150)")
        ->type_name("ZERO:CLIMB");
    command
        .add_option_function<std::string>(
            "--beep-duty",
            [&settings](const std::string& text) {
                const std::vector<double> percent = numbers("--beep-duty", text, 2, "ZERO:CLIMB in percent");
                // Each duty is checked on its own, so the one at full climb may be the smaller.
                // "30:60" is stored as 0.3 and 0.6.
                for (double each : percent) check_within("--beep-duty", each, least_duty * 100.0, most_duty * 100.0, "%");
                settings.zero_duty = percent[0] / 100.0;
                settings.full_climb_duty = percent[1] / 100.0;
            },
            "the part of each period a beep sounds at zero and at full climb, percent (default 50:50)")
        ->type_name("ZERO:CLIMB");
    command
        .add_option_function<double>(
            "--sound-filter",
            [&settings](double seconds) {
                // Zero means no filter and lies outside the limits, so it skips the check; any
                // other value has to be within them.
                if (seconds != 0.0) check_within("--sound-filter", seconds, shortest_filter_s, longest_filter_s, "s");
                settings.filter_s = seconds;
            },
            "the sound's own filter on the needle, time constant in seconds (0.1..5; 0: none, the default)")
        ->type_name("SECONDS");
    // Comparing with "on" alone is enough, since IsMember has already refused everything but the
    // two words.
    command
        .add_option_function<std::string>(
            "--speed-command", [&settings](const std::string& text) { settings.speed_command = text == "on"; },
            "on: in speed-to-fly indication the sound follows the speed command (beeps: pull up; a low tone: "
            "push) instead of the climb (default off)")
        ->type_name("on|off")
        ->check(CLI::IsMember({"on", "off"}));
    command
        .add_option_function<std::string>(
            "--sc-dead-band",
            [&settings](const std::string& text) {
                // The band is written on the climb's scale, so "-2:2" keeps the sound silent
                // within 20 km/h of the speed to fly.
                settings.speed_command_dead_band = dead_band("--sc-dead-band", text);
            },
            "keep the speed-command sound silent between these, m/s of the climb's scale, 1 m/s for 10 km/h "
            "(default -1:1), or none")
        ->type_name("LOW:HIGH");
}

}  // namespace bench::audio
