// The pilot's knobs and buttons beside the screen, as the session's
// controls: joysticks through SDL and, when a binding names one, Linux input
// devices, each input worked through the bindings as an action on the panel
// (a button or key held is a held press, a relative axis's steps are clicks).
// Devices that come and go are told on the notes stream and picked up
// again; a control worked faster than the panel takes is told there too.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>

#include "bench/inputs/action_queue.h"
#include "bench/inputs/control_bindings.h"
#include "bench/inputs/input_devices.h"
#include "bench/inputs/sdl_joysticks.h"
#include "bench/loop/live_session.h"

namespace bench::inputs {

// The left-out steps are told at most this often (real time).
inline constexpr std::int64_t left_out_note_interval_ms = 5000;

struct HardwareChoice {
    bool joysticks = true;
    // Where the input devices are looked for; none: not opened (the default
    // unless a binding names a device's code).
    std::optional<std::filesystem::path> devices;
};

class HardwareControls : public loop::LiveControls {
public:
    // Notes go to `notes`, each line led by `who` ("panel live"). Throws
    // std::runtime_error when SDL's joysticks cannot start.
    HardwareControls(ControlBindings bindings, const HardwareChoice& choice, std::ostream& notes, std::string who);

    void poll(loop::LivePanel& panel, loop::SessionSwitches& switches, std::int64_t real_ms) override;

    // Takes one input of the device named `device`, as a poll takes it (for
    // recordings of a device's events).
    void take(std::string_view device, const InputEvent& event);
    const ActionQueue& actions() const { return actions_; }

private:
    void note(const std::string& line);

    ControlBindings bindings_;
    std::ostream& notes_;
    std::string who_;
    std::optional<SdlJoysticks> joysticks_;
    std::optional<InputDevices> devices_;
    ActionQueue actions_;
    std::int64_t left_out_told_ = 0;
    std::optional<std::int64_t> left_out_told_ms_;
};

// The choice a session makes from its bindings: joysticks always, the
// devices of /dev/input when a binding names one.
HardwareChoice hardware_for(const ControlBindings& bindings);

}  // namespace bench::inputs
