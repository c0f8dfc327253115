// The sound's options on a command line, declared once for every command
// that makes the sound (`panel live`, `panel fly`, `panel replay`, `panel
// sound`): --sound-profile and one option per setting, each given setting
// over the profile's whatever their order.
#pragma once

#include <string>

#include <CLI/CLI.hpp>

#include "bench/outputs/sound/sound_profiles.h"

namespace bench::audio {

// Adds the options to `command`; CLI11 writes what it reads into `settings`.
// `profile_names` names the profile option ("--sound-profile"); `profiles`
// is the table it chooses from.
void add_sound_options(CLI::App& command, SoundSettings& settings, const SoundProfiles& profiles = SoundProfiles(),
                       const std::string& profile_names = "--sound-profile");

}  // namespace bench::audio
