// The pilot of a live source shares the panel with the user: he keeps his
// hands off a gauge the user has worked in the last while, so that the two
// never fight over a knob.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace bench::panel {

// How long the pilot keeps off a gauge after the user last touched it (real time).
inline constexpr std::int64_t pilot_hands_off_ms = 20'000;

class PilotHands {
public:
    // The user pressed or held the mouse on `module` at real time `real_ms`.
    void user_works(std::string_view module, std::int64_t real_ms) {
        user_until_ms_[std::string(module)] = real_ms + pilot_hands_off_ms;
    }
    // Whether the pilot may work `module` at real time `real_ms`.
    bool free(std::string_view module, std::int64_t real_ms) const {
        const auto user = user_until_ms_.find(module);
        return user == user_until_ms_.end() || real_ms >= user->second;
    }

private:
    std::map<std::string, std::int64_t, std::less<>> user_until_ms_;   // module -> real time the pilot may return
};

}  // namespace bench::panel
