// The user's mouse on the panel as a session keeps it: a press at a place on
// a gauge, a held button, its release, each at the real time it came. A
// recorded session makes the same input again, in the same frames.
#pragma once

#include <cstdint>
#include <string>

namespace bench::loop {

struct PanelInput {
    enum class Kind { press, hold, release };
    Kind kind = Kind::press;
    std::int64_t real_ms = 0;   // since the live session began
    std::string gauge;          // a press's gauge, by its module's name
    int x = 0, y = 0;           // a press's place on the gauge's background
    bool operator==(const PanelInput&) const = default;
};

}  // namespace bench::loop
