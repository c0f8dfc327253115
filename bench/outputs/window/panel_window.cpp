// One live window on SDL2.
#include "bench/outputs/window/panel_window.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "bench/core/atomic_file.h"
#include "bench/outputs/window/key_overlay.h"
#include "bench/render/notice_band.h"
#include "bench/render/panel_renderer.h"
#include "bench/render/renderer.h"

namespace bench::outputs {
namespace {

// More changed rectangles than this (a needle swinging is cut into some
// twenty) and the one box round them all is handed to the screen instead.
constexpr std::size_t max_separate_updates = 256;

struct WindowRelease {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
using WindowHandle = std::unique_ptr<SDL_Window, WindowRelease>;

std::string sdl_error(const std::string& what) { return what + ": " + SDL_GetError(); }

// The window's first size, made smaller with its shape kept where it would
// not fit on the display's usable area: the panel is scaled to fit, never cut.
PixelRect within_display(PixelRect size, int display) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return size;
    const double shrink = std::min({1.0, static_cast<double>(usable.w) / size.width, static_cast<double>(usable.h) / size.height});
    if (shrink >= 1.0) return size;
    return {0, 0, std::max(1, static_cast<int>(size.width * shrink)), std::max(1, static_cast<int>(size.height * shrink))};
}

}  // namespace

struct PanelWindow::Sdl {
    WindowHandle window;
    SDL_Surface* surface = nullptr;          // the window's own pixels, SDL's until the window's size changes
    int width = 0, height = 0;               // the surface's and buffer's pixels
    RgbImage buffer;                         // the panel as the renderer left it, without the notice
    panel::PanelChoice choice;                      // the gauges shown, and how they stand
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
    bool frame_shown = false;
    bool closed = false;
    const inputs::ControlBindings* bindings = nullptr;
    std::optional<KeyOverlay> key_overlay;   // made when first shown
    bool keys_shown = false;
    RgbImage overlaid;                       // the panel with the list of keys over it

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
};

PanelWindow::PanelWindow(const loop::LivePanel& panel, const WindowPlan& plan, int display, double scale, const inputs::ControlBindings& bindings)
    : sdl_(std::make_unique<Sdl>()) {
    Sdl& sdl = *sdl_;
    sdl.bindings = &bindings;
    if (plan.screenshot) sdl.screenshot = std::make_unique<AtomicFile>(*plan.screenshot);
    sdl.title = plan.title;
    sdl.choice = plan.choice;
    std::vector<GaugeSize> chosen_sizes;
    for (std::size_t place : plan.choice.gauges) chosen_sizes.push_back(panel.layout().gauges().at(place));
    const PixelRect size = within_display(panel::chosen_layout(chosen_sizes, plan.choice).size_at(scale), display);
    const int centred = static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    // Full screen is the desktop's own size on that display, which a window
    // manager gives it; F11 gives the window its size again.
    const Uint32 flags = SDL_WINDOW_RESIZABLE | (plan.full_screen ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u);
    sdl.window.reset(SDL_CreateWindow(plan.title.c_str(), centred, centred, size.width, size.height, flags));
    if (!sdl.window) throw std::runtime_error(sdl_error("cannot open the window"));
    sdl.fit_to_window();
}

PanelWindow::~PanelWindow() = default;

std::uint32_t PanelWindow::id() const { return SDL_GetWindowID(sdl_->window.get()); }

std::optional<GaugePoint> PanelWindow::panel_point(int x, int y) const {
    const Sdl& sdl = *sdl_;
    if (!sdl.placement || sdl.closed) return std::nullopt;
    auto point = sdl.placement->gauge_at(x + 0.5, y + 0.5);
    if (point) point->gauge = sdl.choice.gauges.at(point->gauge);
    return point;
}

void PanelWindow::toggle_keys() {
    sdl_->keys_shown = !sdl_->keys_shown;
    sdl_->whole_window_due = true;
}

void PanelWindow::toggle_full_screen() {
    SDL_Window* window = sdl_->window.get();
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void PanelWindow::uncovered() { sdl_->whole_window_due = true; }

void PanelWindow::close() {
    sdl_->closed = true;
    SDL_HideWindow(sdl_->window.get());
}

bool PanelWindow::closed() const { return sdl_->closed; }

void PanelWindow::show(std::span<const GaugeView> frame_views, const std::string& notice, bool paused) {
    Sdl& sdl = *sdl_;
    if (sdl.closed) return;
    sdl.fit_to_window();
    std::vector<GaugeView> chosen;
    if (!panel::every_gauge_in_order(sdl.choice, frame_views.size())) chosen = panel::chosen_views(frame_views, sdl.choice);
    const std::span<const GaugeView> views = chosen.empty() ? frame_views : std::span<const GaugeView>(chosen);
    if (!sdl.panel) {
        std::vector<GaugeSize> sizes;
        for (const GaugeView& view : views) sizes.push_back(gauge_size(view));
        sdl.panel.emplace(views, panel::chosen_layout(sizes, sdl.choice));
        sdl.placement = sdl.panel->placement(sdl.width, sdl.height);
    }
    const PanelTarget target{sdl.buffer.pixels.data(), sdl.width, sdl.height, sdl.buffer.stride_bytes()};
    const std::span<const PixelRect> changed = sdl.panel->draw(views, target);
    sdl.updates.clear();
    if (sdl.surface_lock_needed()) SDL_LockSurface(sdl.surface);
    if (sdl.keys_shown) {
        // The list stays over the panel, which goes on moving under it: the
        // whole window each frame while the list is up.
        if (!sdl.key_overlay) sdl.key_overlay.emplace(*sdl.bindings);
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
    if (!sdl.keys_shown) sdl.put_notice(notice, changed);
    if (sdl.surface_lock_needed()) SDL_UnlockSurface(sdl.surface);
    sdl.present();
    sdl.frame_shown = true;
    const std::string title = paused ? sdl.title + "  (paused)" : sdl.title;
    if (title != SDL_GetWindowTitle(sdl.window.get())) SDL_SetWindowTitle(sdl.window.get(), title.c_str());
    if (sdl.screenshot) sdl.notice_for_screenshot = notice;
}

WindowPresentation PanelWindow::presented() const { return sdl_->presented; }

void PanelWindow::finish() {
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

}  // namespace bench::outputs
