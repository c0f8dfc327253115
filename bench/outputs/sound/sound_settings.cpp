// The sound's settings checked, and its modes' names.
#include "bench/outputs/sound/sound_settings.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <utility>

namespace bench::audio {
namespace {

// Turns climb modes into their command-line words and back through one table, and checks a whole
// set of settings against the limits in the header. Each check yields either nothing or a finished
// message; settings_fault builds them all and hands back the first in list order, so a caller sees
// one fault at a time.
constexpr std::array<std::pair<ClimbMode, std::string_view>, 3> mode_names{{
    {ClimbMode::climb_only, "climb"},
    {ClimbMode::climb_and_sink, "climb-sink"},
    {ClimbMode::zero_lift_buzz, "buzz"},
}};

// "NAME VALUE UNIT is outside LOW..HIGH UNIT", or nothing when inside.
std::optional<std::string> outside(const char* name, double value, double low, double high, const char* unit, double shown = 1.0) {
    // Both limits are allowed values: a pitch of exactly 50 Hz passes. NaN and infinities count as
    // outside.
    if (std::isfinite(value) && value >= low && value <= high) return std::nullopt;
    char text[160];
    // The comparison is in the setting's own unit and only the text is scaled: a zero period of
    // 0.02 s reads "beep period at zero 20 ms is outside 50..3000 ms".
    std::snprintf(text, sizeof text, "%s %g %s is outside %g..%g %s", name, value * shown, unit, low * shown, high * shown, unit);
    return text;
}

std::optional<std::string> band_fault(const char* name, const std::optional<DeadBand>& band) {
    // An absent band is no fault. Equal ends are one, so 1:1 is refused as well as 2:1.
    if (!band || (std::isfinite(band->low_mps) && std::isfinite(band->high_mps) && band->low_mps < band->high_mps)) {
        return std::nullopt;
    }
    char text[160];
    std::snprintf(text, sizeof text, "%s %g:%g m/s does not have LOW below HIGH", name, band->low_mps, band->high_mps);
    return text;
}

}  // namespace

std::string_view mode_name(ClimbMode mode) {
    for (const auto& [each, name] : mode_names) {
        if (each == mode) return name;
    }
    return "?";
}

// The match is exact, case included: "buzz" is found, "Buzz" is not.
std::optional<ClimbMode> mode_named(std::string_view name) {
    for (const auto& [mode, each] : mode_names) {
        if (each == name) return mode;
    }
    return std::nullopt;
}

std::optional<std::string> settings_fault(const SoundSettings& s) {
    constexpr double ms_per_s = 1000.0, percent = 100.0;
    std::optional<std::string> faults[] = {
        outside("pitch at zero", s.zero_hz, lowest_pitch_hz, highest_pitch_hz, "Hz"),
        outside("pitch at full climb", s.full_climb_hz, lowest_pitch_hz, highest_pitch_hz, "Hz"),
        outside("pitch at full sink", s.full_sink_hz, lowest_pitch_hz, highest_pitch_hz, "Hz"),
        outside("beep period at zero", s.zero_period_s, shortest_period_s, longest_period_s, "ms", ms_per_s),
        outside("beep period at full climb", s.full_climb_period_s, shortest_period_s, longest_period_s, "ms", ms_per_s),
        outside("beep duty at zero", s.zero_duty, least_duty, most_duty, "%", percent),
        outside("beep duty at full climb", s.full_climb_duty, least_duty, most_duty, "%", percent),
        s.filter_s == 0.0 ? std::nullopt : outside("sound filter", s.filter_s, shortest_filter_s, longest_filter_s, "s"),
        outside("volume", s.volume, 0.0, 1.0, "%", percent),
        band_fault("dead band", s.dead_band),
        band_fault("speed-command dead band", s.speed_command_dead_band),
    };
    for (auto& fault : faults) {
        if (fault) return std::move(fault);
    }
    return std::nullopt;
}

}  // namespace bench::audio
