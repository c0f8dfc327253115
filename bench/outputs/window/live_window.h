// The live panel's window (SDL2): the panel drawn at the window's size with
// its aspect kept, redrawn every frame where it changed, and only the changed
// rectangles handed to the screen (a frame where nothing changed hands it
// nothing); the mouse on the
// gauges' areas with the areas' cursor shapes; the keys P (pause), M (mute), D (the sound's demo),
// F11 (full screen), Esc and Q (quit). It is an output of the frames and the
// session's controls at once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "bench/loop/live_output.h"
#include "bench/loop/live_session.h"
#include "bench/panel/panel_choice.h"

namespace bench::live {

// No display to open a window on (the message says why and what to do).
struct NoDisplayError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What the window has handed to the screen so far.
struct WindowPresentation {
    std::uint64_t frames = 0;   // frames that handed anything
    std::uint64_t pixels = 0;   // pixels handed, over all those frames
};

class LiveWindow : public LiveOutput, public LiveControls {
public:
    // Opens a window of the chosen gauges' size times `scale` titled `title`.
    // Throws NoDisplayError when there is no display, std::runtime_error on
    // other failures. `screenshot`: where finish() writes the last frame shown.
    LiveWindow(const LivePanel& panel, const PanelChoice& choice, const std::string& title, double scale,
               std::optional<std::filesystem::path> screenshot);
    ~LiveWindow() override;
    LiveWindow(const LiveWindow&) = delete;
    LiveWindow& operator=(const LiveWindow&) = delete;

    void poll(LivePanel& panel, SessionSwitches& switches, std::int64_t real_ms) override;
    void show(const LiveFrame& frame) override;
    void finish() override;

    WindowPresentation presented() const;

private:
    struct Sdl;
    std::unique_ptr<Sdl> sdl_;
};

}  // namespace bench::live
