// Named sets of the sound's settings a pilot picks with --sound-profile: the
// built-in ones, to which a settings file adds its own (or replaces one).
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bench/outputs/sound/sound_settings.h"

namespace bench::audio {

inline constexpr std::string_view default_profile_name = "default";

struct SoundProfile {
    std::string name;
    std::string about;          // a line on what a pilot hears
    SoundSettings settings;
};

class SoundProfiles {
public:
    // The built-in profiles, "default" first: the bench's sound as it always was.
    SoundProfiles();

    // Adds `profile`, or replaces the one of its name. Throws
    // std::invalid_argument naming the profile when its settings are out of
    // their limits or its name is empty.
    void add(SoundProfile profile);

    // The profile of that name, or nullptr.
    const SoundProfile* find(std::string_view name) const;
    std::span<const SoundProfile> all() const { return profiles_; }
    // "default, climb-only, ...": for a message on an unknown name.
    std::string names() const;

private:
    std::vector<SoundProfile> profiles_;
};

}  // namespace bench::audio
