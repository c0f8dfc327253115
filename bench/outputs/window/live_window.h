// The live panel's windows (SDL2), one or several (one a display, say), each
// its own choice of the instruments (panel_window.h): the mouse on the
// gauges' areas with the areas' cursor shapes; the keys P (pause), M (mute),
// D (the sound's demo), F11 (full screen), Esc and Q (quit), ? and F1 (the
// list of keys over the panel) and the pilot's keys of the bindings, a key
// held as a finger held on its control. It is an output of the frames and
// the session's controls at once. It takes every event of SDL's queue but
// the joysticks'. Closing a window hides it; closing the last ends the
// session.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/inputs/control_bindings.h"
#include "bench/loop/live_output.h"
#include "bench/loop/live_session.h"
#include "bench/outputs/window/panel_window.h"
#include "bench/panel/panel_choice.h"

namespace bench::outputs {

// No display to open a window on (the message says why and what to do).
struct NoDisplayError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class LiveWindow : public loop::LiveOutput, public loop::LiveControls {
public:
    // Opens the windows, each of its gauges' size times `scale`. Throws
    // NoDisplayError when there is no display, std::runtime_error naming the
    // displays there are when a window asks for one there is not, and on
    // other failures.
    LiveWindow(const loop::LivePanel& panel, const std::vector<WindowPlan>& windows, double scale,
               inputs::ControlBindings bindings = {});
    // One window of `choice` titled `title`; `screenshot`: where finish()
    // writes the last frame shown (with the list of keys when it is shown).
    LiveWindow(const loop::LivePanel& panel, const panel::PanelChoice& choice, const std::string& title, double scale,
               std::optional<std::filesystem::path> screenshot, inputs::ControlBindings bindings = {});
    ~LiveWindow() override;
    LiveWindow(const LiveWindow&) = delete;
    LiveWindow& operator=(const LiveWindow&) = delete;

    void poll(loop::LivePanel& panel, loop::SessionSwitches& switches, std::int64_t real_ms) override;
    void show(const loop::LiveFrame& frame) override;
    void finish() override;

    WindowPresentation presented() const;   // over every window

private:
    struct Sdl;
    std::unique_ptr<Sdl> sdl_;
};

}  // namespace bench::outputs
