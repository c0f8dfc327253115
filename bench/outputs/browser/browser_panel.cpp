// The browser viewers: their choices and canvases, the renderers they share,
// their input to the panel and their frames.
#include "bench/outputs/browser/browser_panel.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "bench/outputs/browser/frame_message.h"
#include "bench/outputs/sound/vario_sound_track.h"
#include "bench/panel/instrument_readings.h"
#include "bench/render/panel_renderer.h"
#include "bench/script/json_line.h"

namespace bench::browser {
namespace {

// More separate rectangles than this waiting for a slow viewer and they are sent as the one around them all.
constexpr std::size_t max_waiting_rects = 16;
// Presses and releases waiting for the next frame, from all viewers together: a flood is cut here.
constexpr std::size_t max_waiting_inputs = 64;

bool within(const PixelRect& inner, const PixelRect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

PixelRect around(const PixelRect& a, const PixelRect& b) {
    const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.width, b.x + b.width), bottom = std::max(a.y + a.height, b.y + b.height);
    return {left, top, right - left, bottom - top};
}

// Adds a changed rectangle to those a viewer waits for.
void add_waiting(std::vector<PixelRect>& waiting, const PixelRect& rect) {
    if (rect.empty()) return;
    for (const PixelRect& held : waiting) {
        if (within(rect, held)) return;
    }
    std::erase_if(waiting, [&](const PixelRect& held) { return within(held, rect); });
    waiting.push_back(rect);
    if (waiting.size() > max_waiting_rects) {
        PixelRect all = waiting.front();
        for (const PixelRect& held : waiting) all = around(all, held);
        waiting.assign(1, all);
    }
}

// The canvas the panel draws for a viewer: its own, or smaller with its shape kept.
CanvasSize drawn_size(CanvasSize asked) {
    const double pixels = static_cast<double>(asked.width_px) * asked.height_px;
    if (pixels <= static_cast<double>(largest_canvas_pixels)) return asked;
    const double shrink = std::sqrt(static_cast<double>(largest_canvas_pixels) / pixels);
    return {std::max(1, static_cast<int>(asked.width_px * shrink)), std::max(1, static_cast<int>(asked.height_px * shrink))};
}

std::vector<GaugeSize> sizes_of(std::span<const GaugeView> views) {
    std::vector<GaugeSize> sizes;
    for (const GaugeView& view : views) sizes.push_back(gauge_size(view));
    return sizes;
}

std::string hello_message(const BrowserSettings& settings, const live::PanelChoice& choice,
                          std::span<const std::string_view> modules, bool may_control) {
    JsonDocument gauges = JsonDocument::array();
    for (std::size_t place : choice.gauges) gauges.push_back(modules[place]);
    JsonDocument dead_band = nullptr;
    if (settings.dead_band) dead_band = {settings.dead_band->low_mps, settings.dead_band->high_mps};
    const JsonDocument tone = {{"full_scale_mps", audio::full_scale_mps},
                               {"zero_climb_hz", audio::zero_climb_hz},
                               {"full_climb_hz", audio::full_climb_hz},
                               {"full_sink_hz", audio::full_sink_hz},
                               {"zero_climb_period_s", audio::zero_climb_period_s},
                               {"full_climb_period_s", audio::full_climb_period_s},
                               {"beep_on_fraction", audio::beep_on_fraction},
                               {"edge_ramp_s", audio::edge_ramp_s},
                               {"pitch_glide_s", audio::pitch_glide_s},
                               {"volume", settings.volume},
                               {"dead_band", std::move(dead_band)}};
    const JsonDocument hello = {{"title", settings.title},
                                {"gauges", std::move(gauges)},
                                {"arrange", choice.boxes ? std::string_view("layout") : live::arrangement_name(choice.arrangement)},
                                {"control", may_control},
                                {"key_required", settings.key.has_value()},
                                {"fps", settings.frames_per_second},
                                {"tone", tone}};
    return json_text({{"hello", hello}}, JsonLayout::compact);
}

}  // namespace

bool same_key(std::string_view given, std::string_view key) {
    // Every byte of the key is compared whatever the given text holds.
    unsigned difference = given.size() == key.size() ? 0u : 1u;
    for (std::size_t i = 0; i < key.size(); ++i) {
        const char other = i < given.size() ? given[i] : '\0';
        difference |= static_cast<unsigned char>(other ^ key[i]);
    }
    return difference == 0;
}

struct BrowserPanel::Group {
    live::PanelChoice choice;
    CanvasSize size;
    PanelRenderer renderer;
    RgbImage pixels;
    std::vector<GaugePlace> places;
    std::vector<std::unique_ptr<EncodedRects>> encoded;   // this frame's, shared by viewers waiting for the same
    PngScratch scratch;

    Group(live::PanelChoice chosen, CanvasSize canvas, std::span<const GaugeView> views)
        : choice(std::move(chosen)), size(canvas), renderer(views, live::chosen_layout(sizes_of(views), choice)),
          pixels(canvas.width_px, canvas.height_px) {
        const PanelPlacement placement = renderer.placement(size.width_px, size.height_px);
        for (std::size_t i = 0; i < views.size(); ++i) {
            places.push_back({views[i].module_name, placement.gauge_rect(i), views[i].background_width,
                              views[i].background_height});
        }
    }

    const EncodedRects& encode(std::span<const PixelRect> rects) {
        for (const auto& done : encoded) {
            if (std::equal(done->rects.begin(), done->rects.end(), rects.begin(), rects.end())) return *done;
        }
        encoded.push_back(std::make_unique<EncodedRects>(encode_rects(pixels, rects, scratch)));
        return *encoded.back();
    }
};

struct BrowserPanel::Viewer {
    ViewerId id = 0;
    live::PanelChoice choice;
    bool may_control = false;
    std::optional<CanvasSize> asked_size;        // the page's latest, not yet taken
    std::optional<std::int64_t> size_taken_ms;   // real time the last size was taken
    std::optional<CanvasSize> size;              // what the panel draws for it
    Group* group = nullptr;
    bool whole = true;                           // the next frame sends the whole canvas
    bool places_sent = false;
    std::vector<PixelRect> waiting;              // changed since its last frame
    std::optional<std::int64_t> unshown_frame;   // sent and not yet painted
    std::optional<std::pair<int, int>> pointer;  // the mouse over the canvas, for its cursor
};

BrowserPanel::BrowserPanel(const live::LivePanel& panel, BrowserSettings settings)
    : panel_(panel), settings_(std::move(settings)) {
    for (const LoadedGauge* gauge : panel_.gauges()) module_names_.push_back(gauge->module_name());
    modules_.assign(module_names_.begin(), module_names_.end());
}

BrowserPanel::~BrowserPanel() = default;

void BrowserPanel::attach(ViewerLink* link) {
    const std::lock_guard lock(mutex_);
    link_ = link;
}

BrowserPanel::Admission BrowserPanel::admit(std::string_view query) {
    Admission admission;
    ViewerQuery asked;
    live::PanelChoice choice;
    try {
        asked = parse_viewer_query(query);
        if (asked.layout.empty()) {
            choice = live::parse_panel_choice(asked.gauges, asked.arrange, modules_);
        } else if (!asked.gauges.empty() || !asked.arrange.empty()) {
            throw ViewerRequestError("a layout places the instruments itself: ?layout= goes without gauges= and arrange=");
        } else {
            choice = live::layout_choice(asked.layout, settings_.layouts, modules_);
        }
    } catch (const std::invalid_argument& error) {
        admission.reason = error.what();
        return admission;
    }
    const bool may_control = !settings_.key || same_key(asked.key, *settings_.key);
    const std::lock_guard lock(mutex_);
    if (viewers_.size() >= settings_.max_viewers) {
        admission.verdict = Admission::Verdict::full;
        admission.reason = "the panel has its " + std::to_string(settings_.max_viewers) +
                           " viewers already (panel --max-viewers); try again when one has left";
        return admission;
    }
    auto viewer = std::make_unique<Viewer>();
    viewer->id = next_id_++;
    viewer->choice = choice;
    viewer->may_control = may_control;
    admission.verdict = Admission::Verdict::joined;
    admission.viewer = viewer->id;
    admission.hello = hello_message(settings_, choice, modules_, may_control);
    viewers_.push_back(std::move(viewer));
    return admission;
}

BrowserPanel::Viewer* BrowserPanel::find(ViewerId id) {
    const auto found = std::find_if(viewers_.begin(), viewers_.end(), [id](const auto& viewer) { return viewer->id == id; });
    return found == viewers_.end() ? nullptr : found->get();
}

bool BrowserPanel::receive(ViewerId id, std::string_view text) {
    ViewerMessage message;
    try {
        message = parse_viewer_message(text);
    } catch (const ViewerRequestError&) {
        return false;
    }
    const std::lock_guard lock(mutex_);
    Viewer* viewer = find(id);
    if (viewer == nullptr) return false;
    if (const auto* size = std::get_if<CanvasSize>(&message)) {
        viewer->asked_size = *size;
    } else if (const auto* move = std::get_if<PointerMove>(&message)) {
        viewer->pointer = std::pair(move->x_px, move->y_px);
    } else if (const auto* shown = std::get_if<FrameShown>(&message)) {
        if (viewer->unshown_frame == shown->index) viewer->unshown_frame.reset();
    } else if (viewer->may_control && input_.size() < max_waiting_inputs) {
        if (const auto* down = std::get_if<PointerDown>(&message)) viewer->pointer = std::pair(down->x_px, down->y_px);
        input_.push_back({id, message});
    }
    return true;
}

void BrowserPanel::leave(ViewerId id) {
    const std::lock_guard lock(mutex_);
    std::erase_if(viewers_, [id](const auto& viewer) { return viewer->id == id; });
    // A finger lifted with the connection: the held control stops repeating.
    if (holder_ == id) input_.push_back({id, PointerUp{}});
}

std::size_t BrowserPanel::viewer_count() const {
    const std::lock_guard lock(mutex_);
    return viewers_.size();
}

std::optional<GaugePoint> BrowserPanel::panel_point(const Viewer& viewer, int x_px, int y_px) const {
    if (viewer.group == nullptr) return std::nullopt;
    const Group& group = *viewer.group;
    const PanelPlacement placement = group.renderer.placement(group.size.width_px, group.size.height_px);
    auto point = placement.gauge_at(x_px + 0.5, y_px + 0.5);
    if (point) point->gauge = group.choice.gauges.at(point->gauge);
    return point;
}

void BrowserPanel::poll(live::LivePanel& panel, live::SessionSwitches& switches, std::int64_t real_ms) {
    const std::lock_guard lock(mutex_);
    for (const Input& input : input_) {
        if (std::holds_alternative<PointerUp>(input.message)) {
            if (holder_ == input.viewer) {
                panel.release();
                holder_.reset();
            }
        } else if (std::holds_alternative<PauseKey>(input.message)) {
            switches.paused = !switches.paused;
        } else if (const auto* down = std::get_if<PointerDown>(&input.message)) {
            const Viewer* viewer = find(input.viewer);
            const auto point = viewer != nullptr ? panel_point(*viewer, down->x_px, down->y_px) : std::nullopt;
            if (point) {
                panel.press(*point, real_ms);
                holder_ = input.viewer;
            }
        }
    }
    input_.clear();
    if (holder_) panel.hold(real_ms);
}

BrowserPanel::Group& BrowserPanel::group_for(const Viewer& viewer, std::span<const GaugeView> views) {
    for (const auto& group : groups_) {
        if (group->choice == viewer.choice && group->size == *viewer.size) return *group;
    }
    const std::vector<GaugeView> chosen = live::chosen_views(views, viewer.choice);
    groups_.push_back(std::make_unique<Group>(viewer.choice, *viewer.size, chosen));
    return *groups_.back();
}

void BrowserPanel::show(const live::LiveFrame& frame) {
    const std::lock_guard lock(mutex_);
    const std::int64_t stamp_ms = live::wall_clock_now_ms();
    for (auto& viewer : viewers_) {
        const bool may_take = !viewer->size_taken_ms || frame.time.real_ms - *viewer->size_taken_ms >= size_change_interval_ms;
        if (viewer->asked_size && may_take) {
            const CanvasSize size = drawn_size(*std::exchange(viewer->asked_size, std::nullopt));
            viewer->size_taken_ms = frame.time.real_ms;
            if (size != viewer->size) {
                viewer->size = size;
                viewer->group = nullptr;
            }
        }
        if (viewer->size && viewer->group == nullptr) {
            viewer->group = &group_for(*viewer, frame.views);
            viewer->whole = true;
            viewer->places_sent = false;
            viewer->waiting.clear();
        }
    }
    std::erase_if(groups_, [&](const auto& group) {
        return std::none_of(viewers_.begin(), viewers_.end(), [&](const auto& viewer) { return viewer->group == group.get(); });
    });
    if (groups_.empty()) return;

    for (const auto& group : groups_) {
        std::vector<GaugeView> chosen;
        if (!live::every_gauge_in_order(group->choice, frame.views.size())) chosen = live::chosen_views(frame.views, group->choice);
        const std::span<const GaugeView> views = chosen.empty() ? frame.views : std::span<const GaugeView>(chosen);
        const PanelTarget target{group->pixels.pixels.data(), group->pixels.width, group->pixels.height,
                                 group->pixels.stride_bytes()};
        const std::span<const PixelRect> changed = group->renderer.draw(views, target);
        group->encoded.clear();
        for (auto& viewer : viewers_) {
            if (viewer->group != group.get() || viewer->whole) continue;
            for (const PixelRect& rect : changed) add_waiting(viewer->waiting, rect);
        }
    }
    const std::optional<double> climb = panel::vario_needle_climb_mps(frame.views);
    for (auto& viewer : viewers_) {
        if (viewer->group != nullptr && !viewer->unshown_frame) send_frame(*viewer, *viewer->group, frame, climb, stamp_ms);
    }
}

void BrowserPanel::send_frame(Viewer& viewer, Group& group, const live::LiveFrame& frame,
                              std::optional<double> climb_mps, std::int64_t stamp_ms) {
    if (link_ == nullptr) return;
    const PixelRect whole{0, 0, group.size.width_px, group.size.height_px};
    const EncodedRects& rects = viewer.whole ? group.encode(std::span(&whole, 1)) : group.encode(viewer.waiting);
    FrameHeader header;
    header.index = frame.index;
    header.stamp_ms = stamp_ms;
    header.panel_ms = frame.time.panel_ms;
    header.width_px = group.size.width_px;
    header.height_px = group.size.height_px;
    header.climb_mps = climb_mps;
    header.notice = frame.notice;
    header.paused = frame.time.paused;
    header.cursor = cursor_none;
    if (viewer.pointer) {
        if (const auto point = panel_point(viewer, viewer.pointer->first, viewer.pointer->second)) {
            header.cursor = panel_.cursor_at(*point);
        }
    }
    if (!viewer.places_sent) header.places = &group.places;
    link_->send(viewer.id, std::make_shared<const std::string>(frame_message(header, rects)), true);
    viewer.places_sent = true;
    viewer.whole = false;
    viewer.waiting.clear();
    viewer.unshown_frame = frame.index;
}

}  // namespace bench::browser
