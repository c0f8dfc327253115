// One of the live panel's windows (SDL2): its choice of the instruments drawn
// at the window's size with their shape kept, redrawn every frame where they
// changed, and only the changed rectangles handed to the screen (a frame
// where nothing changed hands it nothing); the list of keys over it on
// demand; its last frame written as a picture when the session ends. The
// events reach it through the live window, which owns SDL's queue.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "bench/core/gauge_view.h"
#include "bench/inputs/control_bindings.h"
#include "bench/loop/live_panel.h"
#include "bench/panel/panel_choice.h"

namespace bench::outputs {

// What a window has handed to the screen so far.
struct WindowPresentation {
    std::uint64_t frames = 0;   // frames that handed anything
    std::uint64_t pixels = 0;   // pixels handed, over all those frames
};

// A window to open: what it shows, on which display (SDL's number; none:
// the displays in turn, the first window on the first), where its last
// frame goes.
struct WindowPlan {
    panel::PanelChoice choice;
    std::string title;
    std::optional<int> display;
    std::optional<std::filesystem::path> screenshot;   // where finish() writes its last frame
    bool full_screen = false;                          // filling its display from the start
};

class PanelWindow {
public:
    // Opens the window centred on `display`, `scale` times the chosen
    // gauges' size, made smaller with its shape kept where that would not fit
    // on the display. SDL's video must be started. Throws std::runtime_error
    // when the window cannot be opened, FileWriteError when the screenshot's
    // file cannot be written.
    PanelWindow(const loop::LivePanel& panel, const WindowPlan& plan, int display, double scale, const inputs::ControlBindings& bindings);
    ~PanelWindow();
    PanelWindow(const PanelWindow&) = delete;
    PanelWindow& operator=(const PanelWindow&) = delete;

    std::uint32_t id() const;   // SDL's window ID, which its events carry

    // Draws the frame's `views` (the whole panel's, in its order) and `notice`.
    void show(std::span<const GaugeView> views, const std::string& notice, bool paused);
    // Writes the last frame shown to the screenshot's file, if it has one.
    void finish();

    // The panel's gauge and its background pixel under the window's pixel.
    std::optional<GaugePoint> panel_point(int x, int y) const;
    void toggle_keys();
    void toggle_full_screen();
    void uncovered();   // the screen lost what lay under another window
    // Closed by the pilot: hidden and drawn no more, its screenshot kept.
    void close();
    bool closed() const;

    WindowPresentation presented() const;

private:
    struct Sdl;
    std::unique_ptr<Sdl> sdl_;
};

}  // namespace bench::outputs
