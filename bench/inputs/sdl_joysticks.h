// Joysticks and gamepads through SDL2, opened as they come and closed as
// they go, their buttons, hats and axes turned into inputs: a button down or
// up, a hat's direction entered or left, an axis past half its travel to one
// side or back. They are read from SDL's event queue (only their own events:
// the window takes the rest), so that an encoder wired as two buttons loses
// no pulse shorter than a frame. Events come while the window has no focus.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "bench/inputs/device_notes.h"

namespace bench::inputs {

// Joystick events taken in one poll at most; the rest wait for the next.
inline constexpr int max_joystick_events_per_poll = 512;

class SdlJoysticks {
public:
    // Starts SDL's joysticks; throws std::runtime_error when SDL cannot.
    SdlJoysticks();
    ~SdlJoysticks();
    SdlJoysticks(const SdlJoysticks&) = delete;
    SdlJoysticks& operator=(const SdlJoysticks&) = delete;

    // The joysticks' events since the last poll, in order. A joystick that
    // went away lets go of what it held.
    void poll(const InputSink& inputs, const NoteSink& notes);
    std::vector<DeviceDescription> devices() const;

private:
    struct Open;
    std::vector<std::unique_ptr<Open>> open_;
};

}  // namespace bench::inputs
