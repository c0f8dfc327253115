// The live window on SDL2.
#include "bench/outputs/window/live_window.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <vector>

#include "bench/core/atomic_file.h"
#include "bench/inputs/action_queue.h"
#include "bench/outputs/window/key_overlay.h"
#include "bench/render/notice_band.h"
#include "bench/render/panel_renderer.h"
#include "bench/render/renderer.h"

namespace bench::live {
namespace {

// More changed rectangles than this (a needle swinging is cut into some
// twenty) and the one box round them all is handed to the screen instead.
constexpr std::size_t max_separate_updates = 256;

struct WindowRelease {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
struct CursorRelease {
    void operator()(SDL_Cursor* cursor) const { SDL_FreeCursor(cursor); }
};
using WindowHandle = std::unique_ptr<SDL_Window, WindowRelease>;
using CursorHandle = std::unique_ptr<SDL_Cursor, CursorRelease>;

std::string sdl_error(const std::string& what) { return what + ": " + SDL_GetError(); }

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

// The window's first size, made smaller with its shape kept where it would
// not fit on the display's usable area: the panel is scaled to fit, never cut.
PixelRect within_display(PixelRect size) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return size;
    const double shrink = std::min({1.0, static_cast<double>(usable.w) / size.width, static_cast<double>(usable.h) / size.height});
    if (shrink >= 1.0) return size;
    return {0, 0, std::max(1, static_cast<int>(size.width * shrink)), std::max(1, static_cast<int>(size.height * shrink))};
}

}  // namespace

struct LiveWindow::Sdl {
    bool video_started = false;
    WindowHandle window;
    SDL_Surface* surface = nullptr;          // the window's own pixels, SDL's until the window's size changes
    int width = 0, height = 0;               // the surface's and buffer's pixels
    RgbImage buffer;                         // the panel as the renderer left it, without the notice
    PanelChoice choice;                      // the gauges shown, and how they stand
    std::optional<PanelRenderer> panel;
    std::optional<PanelPlacement> placement;
    NoticeBand notice;
    std::string shown_notice;                // the notice on the surface now
    PixelRect notice_area;                   // where it lies on the surface
    bool whole_window_due = true;            // a new size, or the window uncovered
    std::vector<SDL_Rect> updates;           // this frame's rectangles handed to the screen
    WindowPresentation presented;
    std::string notice_for_screenshot;
    std::unique_ptr<AtomicFile> screenshot;   // opened with the window: its path is checked before the session runs
    std::string title;
    std::map<std::int32_t, CursorHandle> cursors;
    std::int32_t cursor_shown = cursor_none;
    bool button_down = false;
    bool frame_shown = false;
    inputs::ControlBindings bindings;
    inputs::ActionQueue keys;                // the pilot's keys pressed and let go since the last frame
    std::optional<KeyOverlay> key_overlay;   // made when first shown
    bool keys_shown = false;
    RgbImage overlaid;                       // the panel with the list of keys over it

    ~Sdl() {
        cursors.clear();
        window.reset();
        if (video_started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // The window's surface at the window's size now; a new size starts the
    // panel afresh.
    void fit_to_window() {
        surface = SDL_GetWindowSurface(window.get());
        if (surface == nullptr) throw std::runtime_error(sdl_error("window surface"));
        const int w = std::max(surface->w, 1), h = std::max(surface->h, 1);
        if (w == width && h == height && !buffer.pixels.empty()) return;
        width = w;
        height = h;
        buffer = RgbImage(width, height);
        shown_notice.clear();
        notice_area = {};
        whole_window_due = true;
        if (panel) {
            panel->forget_target();
            placement = panel->placement(width, height);
        }
    }

    // Copies `rect` of `from` (Cairo's ARGB32, SDL's ARGB8888) onto the
    // surface at (`x`, `y`) of the surface.
    void put(const RgbImage& from, const PixelRect& rect, int x, int y) {
        const SDL_Rect area = clipped({x, y, rect.width, rect.height});
        if (area.w <= 0 || area.h <= 0) return;
        const void* source = &from.pixels[from.index(rect.x + area.x - x, rect.y + area.y - y)];
        auto* destination = static_cast<unsigned char*>(surface->pixels) +
                            static_cast<std::ptrdiff_t>(area.y) * surface->pitch + area.x * surface->format->BytesPerPixel;
        if (SDL_ConvertPixels(area.w, area.h, SDL_PIXELFORMAT_ARGB8888, source, from.stride_bytes(),
                              surface->format->format, destination, surface->pitch) != 0) {
            throw std::runtime_error(sdl_error("window pixels"));
        }
        updates.push_back(area);
    }

    SDL_Rect clipped(SDL_Rect rect) const {
        const SDL_Rect whole{0, 0, width, height};
        SDL_Rect inside{};
        if (SDL_IntersectRect(&rect, &whole, &inside) == SDL_FALSE) return {};
        return inside;
    }

    // The notice over the panel: laid on afresh where the panel under it
    // changed or its text did; where a notice went away the panel shows again.
    void put_notice(const std::string& text, std::span<const PixelRect> changed) {
        if (text != shown_notice && !notice_area.empty()) put(buffer, notice_area, notice_area.x, notice_area.y);
        if (text.empty()) {
            shown_notice.clear();
            notice_area = {};
            return;
        }
        const double scale = placement ? placement->scale() : 1.0;
        const RgbImage& band = notice.band(text, width, scale);
        const PixelRect area{0, (height - band.height) / 2, band.width, band.height};
        const bool covered = std::any_of(changed.begin(), changed.end(), [&](const PixelRect& rect) {
            return rect.x < area.x + area.width && area.x < rect.x + rect.width && rect.y < area.y + area.height &&
                   area.y < rect.y + rect.height;
        });
        if (text == shown_notice && area == notice_area && !covered) return;
        put(band, {0, 0, band.width, band.height}, area.x, area.y);
        shown_notice = text;
        notice_area = area;
    }

    bool surface_lock_needed() const { return SDL_MUSTLOCK(surface); }

    // Hands this frame's rectangles to the screen; nothing when nothing changed.
    void present() {
        if (updates.empty()) return;
        if (updates.size() > max_separate_updates) {
            SDL_Rect round = updates.front();
            for (const SDL_Rect& rect : updates) SDL_UnionRect(&round, &rect, &round);
            updates.assign(1, round);
        }
        if (SDL_UpdateWindowSurfaceRects(window.get(), updates.data(), static_cast<int>(updates.size())) != 0) {
            throw std::runtime_error(sdl_error("window update"));
        }
        ++presented.frames;
        for (const SDL_Rect& rect : updates) {
            presented.pixels += static_cast<std::uint64_t>(rect.w) * static_cast<std::uint64_t>(rect.h);
        }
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

    // The panel's gauge and its background pixel under a window pixel.
    std::optional<GaugePoint> panel_point(int x, int y) const {
        if (!placement) return std::nullopt;
        auto point = placement->gauge_at(x + 0.5, y + 0.5);
        if (point) point->gauge = choice.gauges.at(point->gauge);
        return point;
    }

    void point_at(const LivePanel& live, int x, int y) {
        std::int32_t shape = cursor_none;
        if (const auto point = panel_point(x, y)) shape = live.cursor_at(*point);
        if (shape == cursor_shown) return;
        cursor_shown = shape;
        if (SDL_Cursor* cursor = cursor_for(shape)) SDL_SetCursor(cursor);
    }
};

LiveWindow::LiveWindow(const LivePanel& panel, const PanelChoice& choice, const std::string& title, double scale,
                       std::optional<std::filesystem::path> screenshot, inputs::ControlBindings bindings)
    : sdl_(std::make_unique<Sdl>()) {
    sdl_->bindings = std::move(bindings);
    if (screenshot) sdl_->screenshot = std::make_unique<AtomicFile>(*screenshot);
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
    sdl_->title = title;
    sdl_->choice = choice;
    std::vector<GaugeSize> chosen_sizes;
    for (std::size_t place : choice.gauges) chosen_sizes.push_back(panel.layout().gauges().at(place));
    const PixelRect size = within_display(chosen_layout(chosen_sizes, choice).size_at(scale));
    // The window's own pixels, handed to the display as they are (shared
    // memory on X11): SDL would otherwise put them through a texture of its
    // renderer, which without a graphics card is Mesa's software OpenGL
    // drawing the whole window every frame.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    sdl_->window.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                        size.height, SDL_WINDOW_RESIZABLE));
    if (!sdl_->window) throw std::runtime_error(sdl_error("cannot open the window"));
    sdl_->fit_to_window();
}

LiveWindow::~LiveWindow() = default;

void LiveWindow::poll(LivePanel& panel, SessionSwitches& switches, std::int64_t real_ms) {
    Sdl& sdl = *sdl_;
    SDL_Event event;
    SDL_PumpEvents();
    while (take_window_event(event)) {
        switch (event.type) {
            case SDL_QUIT: switches.quit = true; break;
            case SDL_KEYUP:
                if (const inputs::PilotAction* action = sdl.bindings.action_for_key(event.key.keysym.scancode)) sdl.keys.release(*action);
                break;
            case SDL_KEYDOWN:
                if (event.key.repeat != 0) break;
                if (event.key.keysym.sym == SDLK_F1 || event.key.keysym.sym == SDLK_QUESTION ||
                    (event.key.keysym.sym == SDLK_SLASH && (event.key.keysym.mod & KMOD_SHIFT) != 0)) {
                    sdl.keys_shown = !sdl.keys_shown;
                    sdl.whole_window_due = true;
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
                    case SDLK_F11: {
                        const bool full = (SDL_GetWindowFlags(sdl.window.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
                        SDL_SetWindowFullscreen(sdl.window.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                        break;
                    }
                    default: break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button != SDL_BUTTON_LEFT || !sdl.placement) break;
                sdl.button_down = true;
                if (const auto point = sdl.panel_point(event.button.x, event.button.y)) panel.press(*point, real_ms);
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button != SDL_BUTTON_LEFT) break;
                sdl.button_down = false;
                panel.release();
                break;
            case SDL_MOUSEMOTION: sdl.point_at(panel, event.motion.x, event.motion.y); break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_LEAVE) {
                    sdl.button_down = false;
                    panel.release();
                }
                // The screen lost what lay under another window: the next frame hands it all again.
                if (event.window.event == SDL_WINDOWEVENT_EXPOSED) sdl.whole_window_due = true;
                break;
            default: break;
        }
    }
    sdl.keys.apply(panel, real_ms);
    if (sdl.button_down) panel.hold(real_ms);
}

void LiveWindow::show(const LiveFrame& frame) {
    Sdl& sdl = *sdl_;
    sdl.fit_to_window();
    std::vector<GaugeView> chosen;
    if (!every_gauge_in_order(sdl.choice, frame.views.size())) chosen = chosen_views(frame.views, sdl.choice);
    const std::span<const GaugeView> views = chosen.empty() ? frame.views : std::span<const GaugeView>(chosen);
    if (!sdl.panel) {
        std::vector<GaugeSize> sizes;
        for (const GaugeView& view : views) sizes.push_back(gauge_size(view));
        sdl.panel.emplace(views, chosen_layout(sizes, sdl.choice));
        sdl.placement = sdl.panel->placement(sdl.width, sdl.height);
    }
    const PanelTarget target{sdl.buffer.pixels.data(), sdl.width, sdl.height, sdl.buffer.stride_bytes()};
    const std::span<const PixelRect> changed = sdl.panel->draw(views, target);
    sdl.updates.clear();
    if (sdl.surface_lock_needed()) SDL_LockSurface(sdl.surface);
    if (sdl.keys_shown) {
        // The list stays over the panel, which goes on moving under it: the
        // whole window each frame while the list is up.
        if (!sdl.key_overlay) sdl.key_overlay.emplace(sdl.bindings);
        sdl.overlaid = sdl.buffer;
        sdl.key_overlay->lay_over(sdl.overlaid, sdl.placement ? sdl.placement->scale() : 1.0);
        sdl.put(sdl.overlaid, {0, 0, sdl.width, sdl.height}, 0, 0);
        sdl.shown_notice.clear();
        sdl.notice_area = {};
        sdl.whole_window_due = true;   // and once more when it goes
    } else if (sdl.whole_window_due) {
        sdl.put(sdl.buffer, {0, 0, sdl.width, sdl.height}, 0, 0);
        sdl.shown_notice.clear();
        sdl.notice_area = {};
        sdl.whole_window_due = false;
    } else {
        for (const PixelRect& rect : changed) sdl.put(sdl.buffer, rect, rect.x, rect.y);
    }
    if (!sdl.keys_shown) sdl.put_notice(frame.notice, changed);
    if (sdl.surface_lock_needed()) SDL_UnlockSurface(sdl.surface);
    sdl.present();
    sdl.frame_shown = true;
    const std::string title = frame.time.paused ? sdl.title + "  (paused)" : sdl.title;
    if (title != SDL_GetWindowTitle(sdl.window.get())) SDL_SetWindowTitle(sdl.window.get(), title.c_str());
    if (sdl.screenshot) sdl.notice_for_screenshot = frame.notice;
}

WindowPresentation LiveWindow::presented() const { return sdl_->presented; }

void LiveWindow::finish() {
    Sdl& sdl = *sdl_;
    if (!sdl.screenshot || !sdl.frame_shown) return;
    if (sdl.keys_shown) {
        write_png(sdl.overlaid, *sdl.screenshot);
        return;
    }
    RgbImage picture = sdl.buffer;
    sdl.notice.lay_over(picture, sdl.notice_for_screenshot, sdl.placement ? sdl.placement->scale() : 1.0);
    write_png(picture, *sdl.screenshot);
}

}  // namespace bench::live
