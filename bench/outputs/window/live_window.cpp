// The live windows on SDL2: SDL's video, the events to the window they
// belong to, the keys and the cursor, which are the session's.
#include "bench/outputs/window/live_window.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <vector>

#include "bench/inputs/action_queue.h"

namespace bench::outputs {
namespace {

struct CursorRelease {
    void operator()(SDL_Cursor* cursor) const { SDL_FreeCursor(cursor); }
};
using CursorHandle = std::unique_ptr<SDL_Cursor, CursorRelease>;

// SDL's system cursors have no upward or downward arrow, so those two are
// drawn here (16 x 16, '#' black, '.' white, hot spot at the tip); the hand
// is the system's.
constexpr std::array<const char*, 16> up_arrow_picture{
    "       #        ", "      #.#       ", "     #...#      ", "    #.....#     ", "   #.......#    ",
    "  #.........#   ", " #####...#####  ", "     #...#      ", "     #...#      ", "     #...#      ",
    "     #...#      ", "     #...#      ", "     #...#      ", "     #...#      ", "     #####      ",
    "                "};

CursorHandle arrow_cursor(bool up) {
    std::array<Uint8, 32> data{}, mask{};
    for (int row = 0; row < 16; ++row) {
        const char* line = up_arrow_picture[static_cast<std::size_t>(up ? row : 14 - std::min(row, 14))];
        if (!up && row == 15) line = up_arrow_picture[15];
        for (int column = 0; column < 16; ++column) {
            const std::size_t byte = static_cast<std::size_t>(row * 2 + column / 8);
            const Uint8 bit = static_cast<Uint8>(0x80 >> (column % 8));
            if (line[column] == '#') {
                data[byte] |= bit;
                mask[byte] |= bit;
            } else if (line[column] == '.') {
                mask[byte] |= bit;
            }
        }
    }
    return CursorHandle(SDL_CreateCursor(data.data(), mask.data(), 16, 16, 7, up ? 0 : 14));
}

// The next event of SDL's queue that is not a joystick's (those are the
// joysticks' input's to take, sdl_joysticks.h), or false when none waits.
bool take_window_event(SDL_Event& event) {
    if (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_JOYAXISMOTION - 1) > 0) return true;
    return SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_JOYBATTERYUPDATED + 1, SDL_LASTEVENT) > 0;
}

// "0 (1920x1080 at 0,0), 1 (1280x1024 at 1920,0)": the displays, for a message.
std::string display_list(int count) {
    std::string list;
    for (int display = 0; display < count; ++display) {
        SDL_Rect bounds{};
        SDL_GetDisplayBounds(display, &bounds);
        list += (list.empty() ? "" : ", ") + std::to_string(display) + " (" + std::to_string(bounds.w) + "x" + std::to_string(bounds.h) +
                " at " + std::to_string(bounds.x) + "," + std::to_string(bounds.y) + ")";
    }
    return list;
}

}  // namespace

struct LiveWindow::Sdl {
    bool video_started = false;
    inputs::ControlBindings bindings;              // before the windows, whose lists of keys read it
    std::vector<std::unique_ptr<PanelWindow>> windows;
    std::map<std::int32_t, CursorHandle> cursors;
    std::int32_t cursor_shown = cursor_none;
    PanelWindow* pressed = nullptr;                // the window the mouse's button went down in
    inputs::ActionQueue keys;                      // the pilot's keys pressed and let go since the last frame

    ~Sdl() {
        windows.clear();
        cursors.clear();
        if (video_started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    PanelWindow* window_of(std::uint32_t id) const {
        for (const auto& window : windows) {
            if (window->id() == id) return window.get();
        }
        return nullptr;
    }

    SDL_Cursor* cursor_for(std::int32_t shape) {
        auto found = cursors.find(shape);
        if (found != cursors.end()) return found->second.get();
        CursorHandle cursor;
        switch (shape) {
            case cursor_up_arrow: cursor = arrow_cursor(true); break;
            case cursor_down_arrow: cursor = arrow_cursor(false); break;
            case cursor_hand: cursor.reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND)); break;
            default: cursor.reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW)); break;
        }
        SDL_Cursor* raw = cursor.get();
        cursors.emplace(shape, std::move(cursor));
        return raw;
    }

    void point_at(const loop::LivePanel& live, const PanelWindow& window, int x, int y) {
        std::int32_t shape = cursor_none;
        if (const auto point = window.panel_point(x, y)) shape = live.cursor_at(*point);
        if (shape == cursor_shown) return;
        cursor_shown = shape;
        if (SDL_Cursor* cursor = cursor_for(shape)) SDL_SetCursor(cursor);
    }

    void let_go(loop::LivePanel& panel) {
        if (pressed == nullptr) return;
        pressed = nullptr;
        panel.release();
    }
};

LiveWindow::LiveWindow(const loop::LivePanel& panel, const panel::PanelChoice& choice, const std::string& title, double scale,
                       std::optional<std::filesystem::path> screenshot, inputs::ControlBindings bindings)
    : LiveWindow(panel, {WindowPlan{choice, title, std::nullopt, std::move(screenshot)}}, scale, std::move(bindings)) {}

LiveWindow::LiveWindow(const loop::LivePanel& panel, const std::vector<WindowPlan>& windows, double scale, inputs::ControlBindings bindings)
    : sdl_(std::make_unique<Sdl>()) {
    sdl_->bindings = std::move(bindings);
    const auto no_display = [](const std::string& why) {
        return NoDisplayError("no display to open the window on (" + why +
                              "); without a screen, run it in a virtual X server (xvfb-run -a panel ...) or with --headless");
    };
    // SDL would fall back on a window nobody sees; a driver the user names is his choice.
    const bool driver_chosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
#ifndef _WIN32
    // Windows' desktop is always there; X11 and Wayland are named by the environment.
    if (!driver_chosen && std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        throw no_display("neither DISPLAY nor WAYLAND_DISPLAY is set");
    }
#endif
    // Ctrl-C and SIGTERM are the session's to handle (interrupt_request.h), not SDL's.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw no_display(SDL_GetError());
    sdl_->video_started = true;
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    if (!driver_chosen && (driver == "offscreen" || driver == "dummy")) throw no_display("only SDL's " + driver + " driver");
    const int displays = std::max(SDL_GetNumVideoDisplays(), 1);
    for (const WindowPlan& plan : windows) {
        if (plan.display && *plan.display >= displays) {
            throw std::runtime_error("no display " + std::to_string(*plan.display) + " for the window '" + plan.title + "': there " +
                                     (displays == 1 ? "is one: " : "are " + std::to_string(displays) + ": ") + display_list(displays));
        }
    }
    // The window's own pixels, handed to the display as they are (shared
    // memory on X11): SDL would otherwise put them through a texture of its
    // renderer, which without a graphics card is Mesa's software OpenGL
    // drawing the whole window every frame.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Closing one of several windows hides it; the session ends with the last.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const WindowPlan& plan = windows[i];
        const int display = plan.display.value_or(static_cast<int>(i % static_cast<std::size_t>(displays)));
        sdl_->windows.push_back(std::make_unique<PanelWindow>(panel, plan, display, scale, sdl_->bindings));
    }
}

LiveWindow::~LiveWindow() = default;

void LiveWindow::poll(loop::LivePanel& panel, loop::SessionSwitches& switches, std::int64_t real_ms) {
    Sdl& sdl = *sdl_;
    SDL_Event event;
    SDL_PumpEvents();
    while (take_window_event(event)) {
        switch (event.type) {
            case SDL_QUIT: switches.quit = true; break;
            case SDL_KEYUP:
                if (const inputs::PilotAction* action = sdl.bindings.action_for_key(event.key.keysym.scancode)) sdl.keys.release(*action);
                break;
            case SDL_KEYDOWN: {
                if (event.key.repeat != 0) break;
                PanelWindow* focused = sdl.window_of(event.key.windowID);
                if (event.key.keysym.sym == SDLK_F1 || event.key.keysym.sym == SDLK_QUESTION ||
                    (event.key.keysym.sym == SDLK_SLASH && (event.key.keysym.mod & KMOD_SHIFT) != 0)) {
                    if (focused != nullptr) focused->toggle_keys();
                    break;
                }
                if (const inputs::PilotAction* action = sdl.bindings.action_for_key(event.key.keysym.scancode)) {
                    sdl.keys.press(*action);
                    break;
                }
                switch (event.key.keysym.sym) {
                    case SDLK_ESCAPE:
                    case SDLK_q: switches.quit = true; break;
                    case SDLK_p: switches.paused = !switches.paused; break;
                    case SDLK_m: switches.muted = !switches.muted; break;
                    case SDLK_d: ++switches.sound_demos; break;
                    case SDLK_F11:
                        if (focused != nullptr) focused->toggle_full_screen();
                        break;
                    default: break;
                }
                break;
            }
            case SDL_MOUSEBUTTONDOWN: {
                if (event.button.button != SDL_BUTTON_LEFT) break;
                PanelWindow* window = sdl.window_of(event.button.windowID);
                if (window == nullptr) break;
                sdl.let_go(panel);
                sdl.pressed = window;
                if (const auto point = window->panel_point(event.button.x, event.button.y)) panel.press(*point, real_ms);
                break;
            }
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT) sdl.let_go(panel);
                break;
            case SDL_MOUSEMOTION:
                if (const PanelWindow* window = sdl.window_of(event.motion.windowID)) sdl.point_at(panel, *window, event.motion.x, event.motion.y);
                break;
            case SDL_WINDOWEVENT: {
                PanelWindow* window = sdl.window_of(event.window.windowID);
                if (window == nullptr) break;
                if (event.window.event == SDL_WINDOWEVENT_LEAVE && sdl.pressed == window) sdl.let_go(panel);
                // The screen lost what lay under another window: the next frame hands it all again.
                if (event.window.event == SDL_WINDOWEVENT_EXPOSED) window->uncovered();
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                    if (sdl.pressed == window) sdl.let_go(panel);
                    window->close();
                    switches.quit = switches.quit ||
                                    std::all_of(sdl.windows.begin(), sdl.windows.end(), [](const auto& w) { return w->closed(); });
                }
                break;
            }
            default: break;
        }
    }
    sdl.keys.apply(panel, real_ms);
    if (sdl.pressed != nullptr) panel.hold(real_ms);
}

void LiveWindow::show(const loop::LiveFrame& frame) {
    for (const auto& window : sdl_->windows) window->show(frame.views, frame.notice, frame.time.paused);
}

WindowPresentation LiveWindow::presented() const {
    WindowPresentation all;
    for (const auto& window : sdl_->windows) {
        all.frames += window->presented().frames;
        all.pixels += window->presented().pixels;
    }
    return all;
}

void LiveWindow::finish() {
    for (const auto& window : sdl_->windows) window->finish();
}

}  // namespace bench::outputs
