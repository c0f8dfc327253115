// The live window on SDL2.
#include "bench/live/live_window.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>

#include "bench/core/atomic_file.h"
#include "bench/live/notice_band.h"
#include "bench/render/panel_renderer.h"
#include "bench/render/renderer.h"

namespace bench::live {
namespace {

// More changed rectangles than this and the whole texture is sent at once.
constexpr std::size_t max_separate_updates = 24;

struct WindowRelease {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
struct RendererRelease {
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};
struct TextureRelease {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
struct CursorRelease {
    void operator()(SDL_Cursor* cursor) const { SDL_FreeCursor(cursor); }
};
using WindowHandle = std::unique_ptr<SDL_Window, WindowRelease>;
using RendererHandle = std::unique_ptr<SDL_Renderer, RendererRelease>;
using TextureHandle = std::unique_ptr<SDL_Texture, TextureRelease>;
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

}  // namespace

struct LiveWindow::Sdl {
    bool video_started = false;
    WindowHandle window;
    RendererHandle renderer;
    TextureHandle texture;
    TextureHandle notice_texture;
    int width = 0, height = 0;               // the texture's and buffer's pixels
    RgbImage buffer;                         // what the window shows, as the panel renderer left it
    std::optional<PanelRenderer> panel;
    std::optional<PanelPlacement> placement;
    NoticeBand notice;
    std::string shown_notice;                // the text in notice_texture
    std::string notice_for_screenshot;
    std::unique_ptr<AtomicFile> screenshot;   // opened with the window: its path is checked before the session runs
    std::string title;
    std::map<std::int32_t, CursorHandle> cursors;
    std::int32_t cursor_shown = cursor_none;
    bool button_down = false;
    bool frame_shown = false;

    ~Sdl() {
        cursors.clear();
        notice_texture.reset();
        texture.reset();
        renderer.reset();
        window.reset();
        if (video_started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void fit_to_window() {
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(renderer.get(), &w, &h) != 0) throw std::runtime_error(sdl_error("window size"));
        w = std::max(w, 1);
        h = std::max(h, 1);
        if (w == width && h == height && texture) return;
        texture.reset(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h));
        if (!texture) throw std::runtime_error(sdl_error("window texture"));
        width = w;
        height = h;
        buffer = RgbImage(width, height);
        notice_texture.reset();
        shown_notice.clear();
        if (panel) {
            panel->forget_target();
            placement = panel->placement(width, height);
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

    void point_at(const LivePanel& live, int x, int y) {
        std::int32_t shape = cursor_none;
        if (placement) {
            if (const auto point = placement->gauge_at(x + 0.5, y + 0.5)) shape = live.cursor_at(*point);
        }
        if (shape == cursor_shown) return;
        cursor_shown = shape;
        if (SDL_Cursor* cursor = cursor_for(shape)) SDL_SetCursor(cursor);
    }

    void draw_notice(const std::string& text) {
        if (text.empty()) return;
        const double scale = placement ? placement->scale() : 1.0;
        if (text != shown_notice || !notice_texture) {
            const RgbImage& band = notice.band(text, width, scale);
            notice_texture.reset(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                                   band.width, band.height));
            if (!notice_texture) throw std::runtime_error(sdl_error("notice texture"));
            SDL_UpdateTexture(notice_texture.get(), nullptr, band.pixels.data(), band.stride_bytes());
            shown_notice = text;
        }
        const RgbImage& band = notice.band(text, width, scale);
        const SDL_Rect where{0, (height - band.height) / 2, band.width, band.height};
        SDL_RenderCopy(renderer.get(), notice_texture.get(), nullptr, &where);
    }
};

LiveWindow::LiveWindow(const LivePanel& panel, const std::string& title, double scale,
                       std::optional<std::filesystem::path> screenshot)
    : sdl_(std::make_unique<Sdl>()) {
    if (screenshot) sdl_->screenshot = std::make_unique<AtomicFile>(*screenshot);
    const auto no_display = [](const std::string& why) {
        return NoDisplayError("no display to open the window on (" + why +
                              "); without a screen, run it in a virtual X server (xvfb-run -a panel ...) or with --headless");
    };
    // SDL would fall back on a window nobody sees; a driver the user names is his choice.
    const bool driver_chosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
    if (!driver_chosen && std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        throw no_display("neither DISPLAY nor WAYLAND_DISPLAY is set");
    }
    // Ctrl-C and SIGTERM are the session's to handle (interrupt_request.h), not SDL's.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw no_display(SDL_GetError());
    sdl_->video_started = true;
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    if (!driver_chosen && (driver == "offscreen" || driver == "dummy")) throw no_display("only SDL's " + driver + " driver");
    sdl_->title = title;
    const PixelRect size = panel.layout().size_at(scale);
    sdl_->window.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                        size.height, SDL_WINDOW_RESIZABLE));
    if (!sdl_->window) throw std::runtime_error(sdl_error("cannot open the window"));
    sdl_->renderer.reset(SDL_CreateRenderer(sdl_->window.get(), -1, 0));
    if (!sdl_->renderer) throw std::runtime_error(sdl_error("cannot draw in the window"));
    sdl_->fit_to_window();
}

LiveWindow::~LiveWindow() = default;

void LiveWindow::poll(LivePanel& panel, SessionSwitches& switches, std::int64_t real_ms) {
    Sdl& sdl = *sdl_;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
            case SDL_QUIT: switches.quit = true; break;
            case SDL_KEYDOWN:
                if (event.key.repeat != 0) break;
                switch (event.key.keysym.sym) {
                    case SDLK_ESCAPE:
                    case SDLK_q: switches.quit = true; break;
                    case SDLK_p: switches.paused = !switches.paused; break;
                    case SDLK_m: switches.muted = !switches.muted; break;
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
                if (const auto point = sdl.placement->gauge_at(event.button.x + 0.5, event.button.y + 0.5)) {
                    panel.press(*point, real_ms);
                }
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
                break;
            default: break;
        }
    }
    if (sdl.button_down) panel.hold(real_ms);
}

void LiveWindow::show(const LiveFrame& frame) {
    Sdl& sdl = *sdl_;
    sdl.fit_to_window();
    if (!sdl.panel) {
        sdl.panel.emplace(frame.views);
        sdl.placement = sdl.panel->placement(sdl.width, sdl.height);
    }
    const PanelTarget target{sdl.buffer.pixels.data(), sdl.width, sdl.height, sdl.buffer.stride_bytes()};
    const std::span<const PixelRect> changed = sdl.panel->draw(frame.views, target);
    if (changed.size() > max_separate_updates) {
        SDL_UpdateTexture(sdl.texture.get(), nullptr, sdl.buffer.pixels.data(), sdl.buffer.stride_bytes());
    } else {
        for (const PixelRect& rect : changed) {
            const SDL_Rect area{rect.x, rect.y, rect.width, rect.height};
            SDL_UpdateTexture(sdl.texture.get(), &area, &sdl.buffer.pixels[sdl.buffer.index(rect.x, rect.y)],
                              sdl.buffer.stride_bytes());
        }
    }
    SDL_RenderCopy(sdl.renderer.get(), sdl.texture.get(), nullptr, nullptr);
    sdl.draw_notice(frame.notice);
    SDL_RenderPresent(sdl.renderer.get());
    sdl.frame_shown = true;
    const std::string title = frame.time.paused ? sdl.title + "  (paused)" : sdl.title;
    if (title != SDL_GetWindowTitle(sdl.window.get())) SDL_SetWindowTitle(sdl.window.get(), title.c_str());
    if (sdl.screenshot) sdl.notice_for_screenshot = frame.notice;
}

void LiveWindow::finish() {
    Sdl& sdl = *sdl_;
    if (!sdl.screenshot || !sdl.frame_shown) return;
    RgbImage picture = sdl.buffer;
    sdl.notice.lay_over(picture, sdl.notice_for_screenshot, sdl.placement ? sdl.placement->scale() : 1.0);
    write_png(picture, *sdl.screenshot);
}

}  // namespace bench::live
