// The browser viewers: their choices and canvases, the renderers they share,
// their input to the panel and their frames.
#include "bench/outputs/browser/browser_panel.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "bench/core/memory_release.h"
#include "bench/outputs/browser/fitted_arrangement.h"
#include "bench/outputs/browser/frame_message.h"
#include "bench/outputs/sound/sound_reading.h"
#include "bench/render/panel_renderer.h"
#include "bench/script/json_line.h"

namespace bench::browser {
namespace {

// More separate rectangles than this waiting for a slow viewer and they are sent as the one around them all.
// A frame's own are a few dozen: the renderer marks each needle in pieces along its length.
constexpr std::size_t max_waiting_rects = 256;
// Presses and releases waiting for the next frame, from all viewers together: a flood is cut here.
constexpr std::size_t max_waiting_inputs = 64;
// Places that viewers without the key leave free when the panel has a key.
constexpr std::size_t key_viewers_reserve = 1;

// Shared edges count as inside, so a rectangle is within itself and add_waiting drops exact
// repeats.
bool within(const PixelRect& inner, const PixelRect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// The smallest rectangle that covers both, with whatever lies between them: {0, 0, 10, 10} and
// {20, 5, 10, 10} give {0, 0, 30, 15}.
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
    // The new rectangle replaces those it covers, so no rectangle in the list lies wholly inside
    // another. They may still overlap in part, and the shared pixels are then sent twice.
    std::erase_if(waiting, [&](const PixelRect& held) { return within(held, rect); });
    waiting.push_back(rect);
    // The 257th rectangle turns the list into one. That sends more pixels, but bounds both the
    // list and the time spent searching it for a viewer that stays behind.
    if (waiting.size() > max_waiting_rects) {
        PixelRect all = waiting.front();
        for (const PixelRect& held : waiting) all = around(all, held);
        waiting.assign(1, all);
    }
}

// Widened before the multiplication: 50000 by 50000 is 2,500,000,000, more than a 32-bit int
// holds.
std::int64_t area(const PixelRect& rect) { return static_cast<std::int64_t>(rect.width) * rect.height; }
std::int64_t area(CanvasSize size) { return static_cast<std::int64_t>(size.width_px) * size.height_px; }

// A canvas of at most `most` pixels with the shape of `asked`.
CanvasSize within_pixels(CanvasSize asked, std::int64_t most) {
    const double pixels = static_cast<double>(area(asked));
    if (pixels <= static_cast<double>(most)) return asked;
    // The root, because both sides shrink by it: 4000 by 3000 held to 3,000,000 pixels is a
    // quarter of the area, so each side halves to 2000 by 1500. Rounding down keeps the product
    // under the limit, and a side never falls to 0.
    const double shrink = std::sqrt(static_cast<double>(most) / pixels);
    return {std::max(1, static_cast<int>(asked.width_px * shrink)), std::max(1, static_cast<int>(asked.height_px * shrink))};
}

std::vector<GaugeSize> sizes_of(std::span<const GaugeView> views) {
    std::vector<GaugeSize> sizes;
    for (const GaugeView& view : views) sizes.push_back(gauge_size(view));
    return sizes;
}

// Of the rectangles in `from`, those that fit `allowance` pixels go to `taken`, the last perhaps cut to its
// top rows; what does not fit goes to `left`, as it is and never merged, so that it goes out band by band.
void take_within(std::vector<PixelRect>& from, std::vector<PixelRect>& taken, std::vector<PixelRect>& left,
                 std::int64_t& allowance) {
    // With an allowance of 1000, a 100 by 5 rectangle is taken whole and leaves 500. A 100 by 20
    // one after it is cut: its top 5 rows are taken, the other 15 go to `left`, and all later
    // rectangles follow them there.
    for (const PixelRect& rect : from) {
        if (allowance <= 0) {
            left.push_back(rect);
        } else if (area(rect) <= allowance) {
            taken.push_back(rect);
            allowance -= area(rect);
        } else {
            // At least one row goes out even when the allowance is less than a row, so a very wide
            // canvas still makes progress. The allowance can be passed by less than one row.
            const int rows = static_cast<int>(std::max<std::int64_t>(1, allowance / rect.width));
            taken.push_back({rect.x, rect.y, rect.width, rows});
            if (rows < rect.height) left.push_back({rect.x, rect.y + rows, rect.width, rect.height - rows});
            allowance = 0;
        }
    }
    from.clear();
}

// How a viewer asked its gauges to stand: as it said, or fitted to its screen (all of them, or grids only).
enum class Fit { as_asked, any, grids };

// A viewer that names no arrangement gets whichever fits its canvas best; `grid` leaves only the
// number of columns to be fitted.
Fit fit_of(std::string_view arrange) {
    if (arrange.empty()) return Fit::any;
    if (arrange == "grid") return Fit::grids;
    if (arrange == "row" || arrange == "column") return Fit::as_asked;
    // Only the first 20 characters of the asked text are repeated, so a long query does not make a
    // long reason.
    throw panel::PanelChoiceError("no arrangement '" + std::string(arrange.substr(0, 20)) +
                                 "' (row, column or grid; none: whichever fills the screen)");
}

// The name the page is told. For a fitted viewer it is the kind of fit and not the arrangement
// drawn, which is unknown until its canvas size arrives.
std::string_view fit_name(Fit fit, const panel::PanelChoice& choice) {
    switch (fit) {
        case Fit::any: return "fit";
        case Fit::grids: return "grid";
        default: return choice.boxes ? std::string_view("layout") : panel::arrangement_name(choice.arrangement);
    }
}

// The text a viewer gets on joining: what it shows, whether it may work the controls, the pilot's
// keys, and the tone settings.
std::string hello_message(const BrowserSettings& settings, const panel::PanelChoice& choice, std::string_view arrange,
                          std::span<const std::string_view> modules, bool may_control) {
    JsonDocument gauges = JsonDocument::array();
    // A choice holds places in the list of modules, not names, so each is looked up here.
    for (std::size_t place : choice.gauges) gauges.push_back(modules[place]);
    const audio::SoundSettings& sound = settings.sound;
    const auto band = [](const std::optional<audio::DeadBand>& dead_band) -> JsonDocument {
        // A dead band that is not set goes out as null, so the page can tell it from a band of
        // zero width.
        if (!dead_band) return nullptr;
        return {dead_band->low_mps, dead_band->high_mps};
    };
    const JsonDocument tone = {{"full_scale_mps", audio::full_scale_mps},
                               {"mode", audio::mode_name(sound.mode)},
                               {"zero_climb_hz", sound.zero_hz},
                               {"full_climb_hz", sound.full_climb_hz},
                               {"full_sink_hz", sound.full_sink_hz},
                               {"zero_climb_period_s", sound.zero_period_s},
                               {"full_climb_period_s", sound.full_climb_period_s},
                               {"zero_duty", sound.zero_duty},
                               {"full_climb_duty", sound.full_climb_duty},
                               {"buzz_period_s", audio::buzz_period_s},
                               {"buzz_duty", audio::buzz_duty},
                               {"edge_ramp_s", audio::edge_ramp_s},
                               {"pitch_glide_s", audio::pitch_glide_s},
                               {"filter_s", sound.filter_s},
                               {"volume", sound.volume},
                               {"dead_band", band(sound.dead_band)},
                               {"speed_command", sound.speed_command},
                               {"speed_command_dead_band", band(sound.speed_command_dead_band)}};
    // The pilot's keys by the browser's names of them (KeyboardEvent.code).
    JsonDocument keys = JsonDocument::array();
    for (const inputs::Binding& binding : settings.bindings.all()) {
        // Bindings to inputs other than keys, and keys without a known name, are left out: the
        // page could not match them to a key press.
        if (!inputs::is_key(binding.input)) continue;
        const inputs::KeyName* key = inputs::key_of_usage(binding.input.code);
        if (key == nullptr) continue;
        keys.push_back({{"code", key->browser_code}, {"key", key->name}, {"action", binding.action->name}, {"label", binding.action->label}});
    }
    const JsonDocument hello = {{"title", settings.title},
                                {"gauges", std::move(gauges)},
                                {"arrange", arrange},
                                {"control", may_control},
                                {"key_required", settings.key.has_value()},
                                {"fps", settings.frames_per_second},
                                {"keys", std::move(keys)},
                                {"tone", tone}};
    return json_text({{"hello", hello}}, JsonLayout::compact);
}

}  // namespace

bool same_key(std::string_view given, std::string_view key) {
    // Every byte of the key is compared whatever the given text holds.
    unsigned difference = given.size() == key.size() ? 0u : 1u;
    // The loop runs over the key's length, not the given text's. A short text is filled up with
    // zero bytes and a long one is cut, but the length test above has already set `difference`,
    // and |= never clears it: "abcd" against "abc" fails although all three bytes agree.
    for (std::size_t i = 0; i < key.size(); ++i) {
        const char other = i < given.size() ? given[i] : '\0';
        difference |= static_cast<unsigned char>(other ^ key[i]);
    }
    return difference == 0;
}

// One drawn picture, shared by all viewers with the same gauges, arrangement, columns and asked
// canvas. BrowserPanel holds groups by pointer, so the viewers' `group` pointers stay good while
// the list grows; show removes a group once no viewer points to it.
struct BrowserPanel::Group {
    panel::PanelChoice choice;   // its arrangement the one drawn
    std::size_t grid_columns;
    // Kept beside `size` because group_for compares this one: the drawn size also depends on how
    // much room there was when the group was made.
    CanvasSize asked;           // the viewers' canvas
    CanvasSize size;            // the one drawn: the asked one, or smaller
    PanelRenderer renderer;
    RgbImage pixels;
    RgbImage shown;                          // the pixels of the frame before, which a viewer in step has
    // Empty until the first keep_shown, and so equal to no viewer's has_frame before then.
    std::optional<std::int64_t> shown_frame;
    std::vector<GaugePlace> places;
    struct Encoded {
        bool over_shown = false;
        EncodedRects rects;
    };
    // Held by pointer, so a reference that encode has returned survives the growth of this list.
    // It ends when show clears the list for the next frame.
    std::vector<std::unique_ptr<Encoded>> encoded;   // this frame's, shared by viewers waiting for the same

    // The renderer is built from the members `choice` and `grid_columns`, which must stay declared
    // before it; `chosen` has been moved from by then.
    Group(panel::PanelChoice chosen, std::size_t columns, CanvasSize asked_size, CanvasSize canvas,
          std::span<const GaugeView> views)
        : choice(std::move(chosen)), grid_columns(columns), asked(asked_size), size(canvas),
          renderer(views, panel::chosen_layout(sizes_of(views), choice, grid_columns)), pixels(canvas.width_px, canvas.height_px),
          shown(canvas.width_px, canvas.height_px) {
        // The places are worked out once, for the drawn size and not the asked one, since a group
        // never changes its layout or its canvas.
        const PanelPlacement placement = renderer.placement(size.width_px, size.height_px);
        for (std::size_t i = 0; i < views.size(); ++i) {
            places.push_back({views[i].module_name, placement.gauge_rect(i), views[i].background_width,
                              views[i].background_height});
        }
    }

    // `over_shown`: for a viewer that has the frame before, as changes over it.
    const EncodedRects& encode(std::span<const PixelRect> rects, bool over_shown, PngScratch& scratch) {
        // Viewers in step wait for the same rectangles in the same order, so the first pays for
        // the encoding and the rest reuse it. Lists of different length or order do not match and
        // are encoded again.
        for (const auto& done : encoded) {
            if (done->over_shown == over_shown &&
                std::equal(done->rects.rects.begin(), done->rects.rects.end(), rects.begin(), rects.end())) {
                return done->rects;
            }
        }
        encoded.push_back(std::make_unique<Encoded>(
            Encoded{over_shown, encode_rects(pixels, rects, scratch, over_shown ? &shown : nullptr)}));
        return encoded.back()->rects;
    }

    // This frame's pixels become the ones shown, for the next frame.
    void keep_shown(std::span<const PixelRect> changed, std::int64_t frame) {
        const auto copy = [&](const PixelRect& rect) {
            for (int y = rect.y; y < rect.y + rect.height; ++y) {
                std::copy_n(&pixels.pixels[pixels.index(rect.x, y)], rect.width, &shown.pixels[shown.index(rect.x, y)]);
            }
        };
        // The first frame is copied whole, as `shown` holds no picture yet. After that the changed
        // rectangles are enough, because the rest of both images already agrees.
        if (!shown_frame) {
            copy({0, 0, pixels.width, pixels.height});
        } else {
            for (const PixelRect& rect : changed) copy(rect);
        }
        shown_frame = frame;
    }
};

// What the panel knows of one connected browser. The server's calls and the session's frames both
// change it, so it is touched only with mutex_ held.
struct BrowserPanel::Viewer {
    ViewerId id = 0;
    panel::PanelChoice choice;
    Fit fit = Fit::as_asked;
    bool may_control = false;
    std::optional<CanvasSize> asked_size;        // the page's latest, not yet taken
    std::optional<std::int64_t> size_taken_ms;   // real time the last size was taken
    std::optional<CanvasSize> size;              // its canvas, within largest_canvas_pixels
    // Not owned. Null until the page has sent a canvas size, and again between a change of size
    // and the group that show then finds.
    Group* group = nullptr;
    bool places_sent = false;
    std::vector<PixelRect> waiting;              // changed since its last frame
    std::vector<PixelRect> unsent;               // what frames had no room for yet: a new canvas's bands
    std::optional<std::int64_t> has_frame;       // the frame its canvas holds whole, once it paints what it was sent
    std::optional<std::int64_t> unshown_frame;   // sent and not yet painted
    std::optional<std::pair<int, int>> pointer;  // the mouse over the canvas, for its cursor
};

BrowserPanel::BrowserPanel(const loop::LivePanel& panel, BrowserSettings settings)
    : panel_(panel), settings_(std::move(settings)), scratch_(std::make_unique<PngScratch>()) {
    for (const LoadedGauge* gauge : panel_.gauges()) module_names_.push_back(gauge->module_name());
    // Filled after the loop, when module_names_ has stopped growing, because these are views of
    // the names held there.
    modules_.assign(module_names_.begin(), module_names_.end());
}

// Defined here, where Group and Viewer are complete, as destroying the pointers to them requires.
BrowserPanel::~BrowserPanel() = default;

// Until a link is attached send_frame returns early and leaves what a viewer waits for untouched.
void BrowserPanel::attach(ViewerLink* link) {
    const std::lock_guard lock(mutex_);
    link_ = link;
}

// Decides on the choice first, then the key, then the room, and gives the reason for a refusal.
// The query is parsed before the lock is taken, so a bad one does not hold up a frame; counting
// and joining happen under one lock, so two viewers cannot both take the last place.
BrowserPanel::Admission BrowserPanel::admit(std::string_view query) {
    Admission admission;
    ViewerQuery asked;
    panel::PanelChoice choice;
    Fit fit = Fit::as_asked;
    try {
        asked = parse_viewer_query(query);
        if (asked.layout.empty()) {
            fit = fit_of(asked.arrange);
            // A fitted viewer's arrangement is left blank here; group_for fills it in once the
            // canvas size is known.
            choice = panel::parse_panel_choice(asked.gauges, fit == Fit::as_asked ? asked.arrange : "", modules_);
        } else if (!asked.gauges.empty() || !asked.arrange.empty()) {
            throw ViewerRequestError("a layout places the instruments itself: ?layout= goes without gauges= and arrange=");
        } else {
            // A layout of one's own stands as the file gives it, never fitted to the viewer's screen.
            choice = panel::layout_choice(asked.layout, settings_.layouts, modules_);
        }
    } catch (const std::invalid_argument& error) {
        admission.reason = error.what();
        return admission;
    }
    const bool may_control = !settings_.key || same_key(asked.key, *settings_.key);
    // A wrong key is refused rather than let in to watch, so that someone with an outdated address
    // learns why the controls would not work.
    if (!may_control && !asked.key.empty()) {
        admission.reason = "the key in this address is not the panel's: open the address the panel printed "
                           "(a new key each session unless --key), or leave the key out to watch";
        return admission;
    }
    const std::lock_guard lock(mutex_);
    if (viewers_.size() >= settings_.max_viewers) {
        admission.verdict = Admission::Verdict::full;
        admission.reason = "the panel has its " + std::to_string(settings_.max_viewers) +
                           " viewers already (panel --max-viewers); trying again when one has left";
        return admission;
    }
    // Watchers leave the last place to a pilot with the key.
    const std::size_t watchers_reserve = settings_.key && settings_.max_viewers > 1 ? key_viewers_reserve : 0;
    // With a key and 4 places, a watcher is admitted while fewer than 3 viewers are in, and a
    // viewer with the key while fewer than 4 are. With a single place nothing is held back, or no
    // watcher could ever join.
    if (!may_control && viewers_.size() >= settings_.max_viewers - watchers_reserve) {
        admission.verdict = Admission::Verdict::full;
        admission.reason = "the panel keeps its last place for a viewer with the key; trying again when a viewer has left";
        return admission;
    }
    auto viewer = std::make_unique<Viewer>();
    // Numbers are not used twice, so input still queued from a viewer that left is never taken for
    // a later one's.
    viewer->id = next_id_++;
    viewer->choice = choice;
    viewer->fit = fit;
    viewer->may_control = may_control;
    admission.verdict = Admission::Verdict::joined;
    admission.viewer = viewer->id;
    admission.hello = hello_message(settings_, choice, fit_name(fit, choice), modules_, may_control);
    viewers_.push_back(std::move(viewer));
    return admission;
}

// Call it with mutex_ held and drop the pointer before unlocking: leave may destroy the viewer
// right after.
BrowserPanel::Viewer* BrowserPanel::find(ViewerId id) {
    const auto found = std::find_if(viewers_.begin(), viewers_.end(), [id](const auto& viewer) { return viewer->id == id; });
    return found == viewers_.end() ? nullptr : found->get();
}

// False means the text could not be parsed or the viewer is gone. Control input that is dropped,
// from a watcher or because the queue is full, still returns true.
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
        // Only the latest size is kept; show takes it when the interval since the last change
        // allows, so dragging a window's edge does not make a new picture at each step.
        viewer->asked_size = *size;
    } else if (const auto* move = std::get_if<PointerMove>(&message)) {
        viewer->pointer = std::pair(move->x_px, move->y_px);
    } else if (const auto* shown = std::get_if<FrameShown>(&message)) {
        // Only word of the frame being waited for counts; an older number leaves the viewer
        // waiting.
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
    // Added even when the queue is full, since a viewer that has left cannot send its release
    // again.
    if (key_holder_ == id) input_.push_back({id, ActionKey{}});
}

std::size_t BrowserPanel::viewer_count() const {
    const std::lock_guard lock(mutex_);
    return viewers_.size();
}

// The gauge under a canvas pixel, numbered as the whole panel numbers it; empty between gauges or
// before the viewer has a picture.
std::optional<GaugePoint> BrowserPanel::panel_point(const Viewer& viewer, int x_px, int y_px) const {
    if (viewer.group == nullptr) return std::nullopt;
    const Group& group = *viewer.group;
    const PanelPlacement placement = group.renderer.placement(group.size.width_px, group.size.height_px);
    // Half a pixel is added to test the pixel's centre, so pixel 0 is looked up at 0.5 and not on
    // the canvas's edge.
    auto point = placement.gauge_at(x_px + 0.5, y_px + 0.5);
    // The placement counts only the gauges this group draws. If the choice is gauges 4 and 1, its
    // gauge 0 is the panel's gauge 4.
    if (point) point->gauge = group.choice.gauges.at(point->gauge);
    return point;
}

// Applies the queued input in the order it came. The server's calls only queue input, so presses
// and releases reach the panel from here alone, in step with the session's frames.
void BrowserPanel::poll(loop::LivePanel& panel, loop::SessionSwitches& switches, std::int64_t real_ms) {
    const std::lock_guard lock(mutex_);
    for (const Input& input : input_) {
        if (std::holds_alternative<PointerUp>(input.message)) {
            // The last viewer to press holds the control: if one presses and then another, the
            // first one's release changes nothing.
            if (holder_ == input.viewer) {
                panel.release();
                holder_.reset();
            }
        } else if (std::holds_alternative<PauseKey>(input.message)) {
            switches.paused = !switches.paused;
        } else if (const auto* key = std::get_if<ActionKey>(&input.message)) {
            // No action: the viewer left with its key down.
            const inputs::PilotAction* action = key->action != nullptr ? key->action : keys_.held();
            if (key->down) {
                keys_.press(*action);
                key_holder_ = input.viewer;
            } else if (action != nullptr && (key->action != nullptr || key_holder_ == input.viewer)) {
                // A release that names its action counts from whichever viewer sends it. The one
                // leave queues names none, and counts only if that viewer was the last to press a
                // key.
                keys_.release(*action);
            }
        } else if (const auto* down = std::get_if<PointerDown>(&input.message)) {
            // A viewer that left after its press is no longer found, so the press is dropped;
            // otherwise a control could be held with nobody there to release it.
            const Viewer* viewer = find(input.viewer);
            const auto point = viewer != nullptr ? panel_point(*viewer, down->x_px, down->y_px) : std::nullopt;
            if (point) {
                panel.press(*point, real_ms);
                holder_ = input.viewer;
            }
        }
    }
    input_.clear();
    keys_.apply(panel, real_ms);
    // Runs after all the input, so a press and its release that arrive within one frame give no
    // hold, while a button kept down gives one at each poll.
    if (holder_) panel.hold(real_ms);
}

// The viewer must have its size, which is read here unchecked; show calls this only for those that
// do.
BrowserPanel::Group& BrowserPanel::group_for(const Viewer& viewer, std::span<const GaugeView> views) {
    const std::vector<GaugeView> chosen = panel::chosen_views(views, viewer.choice);
    panel::PanelChoice drawn = viewer.choice;
    std::size_t grid_columns = 2;
    if (viewer.fit != Fit::as_asked) {
        const FittedArrangement fitted = fitted_arrangement(sizes_of(chosen), *viewer.size, viewer.fit == Fit::grids);
        drawn.arrangement = fitted.arrangement;
        grid_columns = fitted.grid_columns;
    }
    // Compared by the arrangement that is drawn, not the one asked for, so a fitted viewer can
    // share the picture of one that named the same arrangement.
    for (const auto& group : groups_) {
        if (group->choice == drawn && group->grid_columns == grid_columns && group->asked == *viewer.size) return *group;
    }
    const std::int64_t drawn_pixels = std::accumulate(groups_.begin(), groups_.end(), std::int64_t{0},
                                                      [](std::int64_t sum, const auto& group) { return sum + area(group->size); });
    // What the other groups leave of the total, but never less than the smallest share, so a late
    // viewer still gets a picture. Were the total 6 million and the share half a million, a
    // newcomer would get up to 1 million after 5 are drawn, and half a million after all 6.
    const std::int64_t room = std::max(all_canvases_pixels - drawn_pixels, smallest_canvas_share_pixels);
    groups_.push_back(std::make_unique<Group>(drawn, grid_columns, *viewer.size, within_pixels(*viewer.size, room), chosen));
    return *groups_.back();
}

// One frame for all viewers, in a fixed order: take new sizes, drop and make groups, draw each
// group once, send to each viewer that is ready, then keep the pixels for the next frame's
// comparison.
void BrowserPanel::show(const loop::LiveFrame& frame) {
    const std::lock_guard lock(mutex_);
    const std::int64_t stamp_ms = loop::wall_clock_now_ms();
    for (auto& viewer : viewers_) {
        const bool may_take = !viewer->size_taken_ms || frame.time.real_ms - *viewer->size_taken_ms >= size_change_interval_ms;
        if (viewer->asked_size && may_take) {
            // The exchange empties the request, so a size is taken once. One that comes too early
            // stays where it is and is looked at again next frame.
            const CanvasSize size = within_pixels(*std::exchange(viewer->asked_size, std::nullopt), largest_canvas_pixels);
            viewer->size_taken_ms = frame.time.real_ms;
            // A page that repeats its size keeps its group and what it has received so far.
            if (size != viewer->size) {
                viewer->size = size;
                viewer->group = nullptr;
            }
        }
    }
    // Pictures no viewer shows go before new ones are made, and their memory back to the system.
    const std::size_t kept = groups_.size();
    std::erase_if(groups_, [&](const auto& group) {
        return std::none_of(viewers_.begin(), viewers_.end(), [&](const auto& viewer) { return viewer->group == group.get(); });
    });
    if (groups_.size() < kept) give_back_freed_memory();
    for (auto& viewer : viewers_) {
        if (viewer->size && viewer->group == nullptr) {
            viewer->group = &group_for(*viewer, frame.views);
            viewer->places_sent = false;
            viewer->has_frame.reset();
            viewer->waiting.clear();
            // The new canvas is blank, so all of it is owed. It goes into `unsent` and not
            // `waiting`, because that list is sent first and never merged while it is short.
            viewer->unsent.assign(1, PixelRect{0, 0, viewer->group->size.width_px, viewer->group->size.height_px});
        }
    }
    if (groups_.empty()) return;

    changed_.resize(groups_.size());
    for (const auto& group : groups_) {
        std::vector<GaugeView> chosen;
        // When every gauge is shown in the panel's order `chosen` stays empty and the frame's own
        // views are used without a copy.
        if (!panel::every_gauge_in_order(group->choice, frame.views.size())) chosen = panel::chosen_views(frame.views, group->choice);
        const std::span<const GaugeView> views = chosen.empty() ? frame.views : std::span<const GaugeView>(chosen);
        const PanelTarget target{group->pixels.pixels.data(), group->pixels.width, group->pixels.height,
                                 group->pixels.stride_bytes()};
        const std::span<const PixelRect> changed = group->renderer.draw(views, target);
        // Kept until the end of the frame, when keep_shown needs the list. The index is the
        // group's position in groups_, which does not change during this loop.
        changed_[static_cast<std::size_t>(&group - groups_.data())].assign(changed.begin(), changed.end());
        // These were made from the last frame's pixels and would match by rectangle although the
        // picture has changed.
        group->encoded.clear();
        for (auto& viewer : viewers_) {
            if (viewer->group != group.get()) continue;
            for (const PixelRect& rect : changed) {
                // A change wholly inside a band still to be sent needs no entry of its own: the
                // band is encoded from the pixels as they are when it goes. One that only partly
                // overlaps a band is added.
                const bool to_come = std::any_of(viewer->unsent.begin(), viewer->unsent.end(),
                                                 [&](const PixelRect& band) { return within(rect, band); });
                if (!to_come) add_waiting(viewer->waiting, rect);
            }
        }
    }
    const audio::SoundReading sound = audio::sound_reading(frame.views);
    std::int64_t allowance = frame_encoding_pixels;
    // A different viewer starts each frame, so the same one does not always get the shared
    // allowance first: with 3 viewers the start goes 0, 1, 2, 0. The remainder also brings it back
    // in range after viewers have left.
    first_sender_ = viewers_.empty() ? 0 : (first_sender_ + 1) % viewers_.size();
    for (std::size_t turn = 0; turn < viewers_.size(); ++turn) {
        Viewer& viewer = *viewers_[(first_sender_ + turn) % viewers_.size()];
        // A viewer that has not painted its last frame gets none now. Its changes gather in
        // `waiting`, so a slow connection skips frames instead of queueing them.
        if (viewer.group == nullptr || viewer.unshown_frame) continue;
        allowance -= send_frame(viewer, *viewer.group, frame, sound, stamp_ms, allowance);
    }
    // Last, because encoding compares with `shown` as the previous frame; copied any earlier, the
    // new pixels would differ from it nowhere.
    for (std::size_t i = 0; i < groups_.size(); ++i) groups_[i]->keep_shown(changed_[i], frame.index);
}

// Sends one viewer what fits and returns the pixels that took, for show to subtract. They count in
// full even when another viewer's encoding is reused.
std::int64_t BrowserPanel::send_frame(Viewer& viewer, Group& group, const loop::LiveFrame& frame,
                                      const audio::SoundReading& sound, std::int64_t stamp_ms, std::int64_t allowance) {
    if (link_ == nullptr) return 0;
    // What earlier frames had no room for first, so that a new canvas fills in; then this frame's changes.
    std::int64_t room = std::max(allowance, viewer_encoding_share_pixels);
    std::vector<PixelRect> sending, unsent;
    take_within(viewer.unsent, sending, unsent, room);
    take_within(viewer.waiting, sending, unsent, room);
    viewer.unsent = std::move(unsent);
    // The bands are merged only past the limit: the rectangle around them covers all that is owed,
    // at the cost of sending some pixels again.
    if (viewer.unsent.size() > max_waiting_rects) {
        PixelRect all = viewer.unsent.front();
        for (const PixelRect& band : viewer.unsent) all = around(all, band);
        viewer.unsent.assign(1, all);
    }
    // Read before has_frame changes below. When frame 42 is drawn, a viewer that holds 41 gets
    // changes over it; one that still holds 40, or only part of a canvas, gets pixels that stand
    // by themselves.
    const bool over_shown = viewer.has_frame && viewer.has_frame == group.shown_frame;
    const EncodedRects& rects = group.encode(sending, over_shown, *scratch_);
    // With nothing owed the viewer's canvas will equal this frame. Otherwise it mixes older and
    // newer parts, and no later frame may be sent as changes over it.
    if (viewer.unsent.empty()) {
        viewer.has_frame = frame.index;
    } else {
        viewer.has_frame.reset();
    }
    FrameHeader header;
    header.index = frame.index;
    header.stamp_ms = stamp_ms;
    header.panel_ms = frame.time.panel_ms;
    header.width_px = group.size.width_px;
    header.height_px = group.size.height_px;
    header.climb_mps = sound.climb_mps;
    header.speed_command_mps = sound.speed_command_mps;
    header.notice = frame.notice;
    header.paused = frame.time.paused;
    header.cursor = cursor_none;
    if (viewer.pointer) {
        // Looked up for each frame rather than on each move, since what lies under a resting mouse
        // can change.
        if (const auto point = panel_point(viewer, viewer.pointer->first, viewer.pointer->second)) {
            header.cursor = panel_.cursor_at(*point);
        }
    }
    // Sent with the first frame of each new canvas only. The header just points at the group's
    // list, which outlives the message built on the next line.
    if (!viewer.places_sent) header.places = &group.places;
    link_->send(viewer.id, std::make_shared<const std::string>(frame_message(header, rects)), true);
    viewer.places_sent = true;
    // From here the viewer is passed over until receive gets word that this very frame was
    // painted.
    viewer.unshown_frame = frame.index;
    return std::accumulate(sending.begin(), sending.end(), std::int64_t{0},
                           [](std::int64_t sum, const PixelRect& rect) { return sum + area(rect); });
}

}  // namespace bench::browser
