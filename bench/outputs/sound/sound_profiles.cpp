// The built-in sound profiles and the table a settings file adds to.
#include "bench/outputs/sound/sound_profiles.h"

#include <stdexcept>
#include <utility>

namespace bench::audio {
namespace {

// Fills the table of built-in sound profiles, and lets callers look profiles up by name or add
// their own. Each builder starts from the default SoundSettings and changes only some fields, so a
// new default reaches every profile that leaves that field alone. Names stay unique, because
// adding a held name replaces its profile.
SoundProfile climb_only() {
    SoundProfile profile{"climb-only", "beeps from 0.2 m/s of climb up, short in weak lift and long in strong; sink is silent", {}};
    SoundSettings& s = profile.settings;
    s.mode = ClimbMode::climb_only;
    s.dead_band = DeadBand{-1.0, 0.2};
    s.zero_duty = 0.3;
    s.full_climb_duty = 0.6;
    s.filter_s = 0.5;
    return profile;
}

SoundProfile buzz() {
    SoundProfile profile{"buzz", "beeps in climb, a falling tone below -0.6 m/s, a buzz in the zero lift between", {}};
    SoundSettings& s = profile.settings;
    s.mode = ClimbMode::zero_lift_buzz;
    // In this mode the band is where the buzz sounds, not a silence.
    s.dead_band = DeadBand{-0.6, 0.2};
    s.filter_s = 0.5;
    return profile;
}

SoundProfile cross_country() {
    SoundProfile profile{"cross-country",
                         "as default, quiet from -1 to 0.3 m/s; in speed-to-fly indication beeps to pull up, "
                         "a low tone to push, silent within 10 km/h of the speed to fly",
                         {}};
    SoundSettings& s = profile.settings;
    s.dead_band = DeadBand{-1.0, 0.3};
    s.filter_s = 1.0;
    // speed_command_dead_band keeps its default, which gives the 10 km/h named in the description.
    s.speed_command = true;
    return profile;
}

SoundProfile low() {
    SoundProfile profile{"low", "lower and slower: 400 Hz at zero, 1100 Hz at full climb, 180 Hz at full sink", {}};
    SoundSettings& s = profile.settings;
    s.zero_hz = 400.0;
    s.full_climb_hz = 1100.0;
    s.full_sink_hz = 180.0;
    // Periods are in seconds: a beep every 800 ms at zero, four a second at full climb.
    s.zero_period_s = 0.800;
    s.full_climb_period_s = 0.250;
    s.filter_s = 0.3;
    return profile;
}

}  // namespace

SoundProfiles::SoundProfiles()
    : profiles_{{std::string(default_profile_name), "beeps in climb rising in pitch and rate, a falling tone in sink", {}},
                climb_only(), buzz(), cross_country(), low()} {}

void SoundProfiles::add(SoundProfile profile) {
    if (profile.name.empty()) throw std::invalid_argument("a sound profile needs a name");
    // Checked before the table is touched, so a refused profile leaves it unchanged.
    if (auto fault = settings_fault(profile.settings)) {
        throw std::invalid_argument("sound profile '" + profile.name + "': " + *fault);
    }
    // A replacement keeps its place in the table, and may take over a built-in name such as "low".
    for (SoundProfile& held : profiles_) {
        if (held.name == profile.name) {
            held = std::move(profile);
            return;
        }
    }
    profiles_.push_back(std::move(profile));
}

// Names match exactly, and null means there is none. The pointer leads into the table, so a later
// add() may overwrite the profile or leave the pointer dangling.
const SoundProfile* SoundProfiles::find(std::string_view name) const {
    for (const SoundProfile& profile : profiles_) {
        if (profile.name == name) return &profile;
    }
    return nullptr;
}

std::string SoundProfiles::names() const {
    std::string text;
    for (const SoundProfile& profile : profiles_) text += (text.empty() ? "" : ", ") + profile.name;
    return text;
}

}  // namespace bench::audio
