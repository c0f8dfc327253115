// The panel host: a session loads gauge modules, hands them its services,
// keeps the simulation variables and the simulated wall clock, drives frames
// and forwards clicks. Everything the host knows lives in the session.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/core/bitmap.h"
#include "bench/core/gauge_module.h"
#include "bench/core/gauge_view.h"
#include "bench/core/host_variables.h"
#include "bench/core/mouse_areas.h"
#include "bench/core/needle_angle.h"
#include "bench/core/sent_event.h"
#include "contract/host_services.h"
#include "contract/units.h"

namespace bench {

inline constexpr std::int64_t default_start_wall_ms = 1'700'000'000'000;  // 14 November 2023
// The session keeps the latest events the gauges sent, up to this many; older
// ones are counted as dropped, so that a long hold cannot fill the memory.
inline constexpr std::size_t max_kept_events = 10'000;

// The events of the session's log taken at once: the kept ones, oldest
// first, and how many older ones the log dropped.
struct TakenEvents {
    std::vector<SentEvent> events;
    std::uint64_t dropped = 0;
};

class PanelSession;
struct ServiceCalls;

// The host's state for one element of a gauge's chain.
struct ElementState {
    ElementHeader* element = nullptr;
    std::optional<double> value;
    double angle_deg = 0.0;
    bool has_angle = false;
    NeedleTable needle_table;          // needles: the rows' angles, worked out when the chain is built
    std::vector<char> text_buffer;     // strings: max_chars + 1, plus a guard the module must not touch
};

// One gauge as loaded onto the panel.
class LoadedGauge {
public:
    LoadedGauge(PanelSession& session, const std::filesystem::path& file);
    ~LoadedGauge();
    LoadedGauge(const LoadedGauge&) = delete;
    LoadedGauge& operator=(const LoadedGauge&) = delete;

    const std::string& module_name() const { return module_.name(); }
    GaugeHeader& header() const { return module_.gauge(); }
    ElementHeader* root() const { return module_.gauge().root_list[0]; }
    const BitmapSet& bitmaps() const { return bitmaps_; }
    const std::vector<HotSpot>& hot_spots() const { return hot_spots_; }
    const std::vector<ElementState>& elements() const { return elements_; }
    PixelSize background_size() const;

    // The gauge's standard routines, called as the host calls them.
    void install();
    void initialize();
    void frame();                      // update, generate, draw
    void kill();
    // Kills the gauge if installed and runs the module's deinit hook, once; a
    // fault there has nobody left to tell. The session closes its gauges while
    // they are still on its list, so the services called meanwhile find them.
    void close() noexcept;

    // A left click at (x, y) on the background, the button held for
    // `held_calls` calls of a repeating area, or until `stop` says so (asked
    // between calls). Returns false when no area is hit.
    bool click(int x, int y, std::int64_t held_calls = 1, const std::function<bool()>& stop = {});

    // The area a press at (x, y) would call, or null (no area, or the areas
    // are not registered).
    const HotSpot* area_at(int x, int y) const;
    // A press of the left button at (x, y): calls the area hit, once, as a
    // click. Returns that area, or null.
    const HotSpot* press(int x, int y);
    // One more call of `spot` (an area of this gauge's) while the button is
    // still held at (x, y).
    void repeat(const HotSpot& spot, int x, int y);

    GaugeView view() const;
    // The same into `view`, reusing the room it has (a view kept from frame to frame).
    void refresh_view(GaugeView& view) const;

private:
    friend class PanelSession;
    friend struct ServiceCalls;
    void build_chain();
    void bind_sources();
    void update_elements();

    PanelSession& session_;
    GaugeModule module_;
    BitmapSet bitmaps_;
    std::vector<ElementState> elements_;
    std::vector<HotSpot> hot_spots_;
    bool installed_ = false;
    bool closed_ = false;
    bool registered_ = false;
};

class PanelSession {
public:
    explicit PanelSession(std::int64_t start_wall_ms = default_start_wall_ms);
    ~PanelSession();
    PanelSession(const PanelSession&) = delete;
    PanelSession& operator=(const PanelSession&) = delete;

    // Loads a module and opens its gauge on the panel: init hook, install, initialize.
    LoadedGauge& load(std::string_view name_or_path);
    const std::vector<std::unique_ptr<LoadedGauge>>& gauges() const { return gauges_; }

    HostVariables& variables() { return variables_; }
    void set_variable(std::int32_t token, double value) { variables_.set_double(token, value); }

    std::int64_t wall_ms() const { return wall_ms_; }
    void set_wall_ms(std::int64_t wall_ms) { wall_ms_ = wall_ms; }
    // Throws std::out_of_range, the clock unchanged, when the milliseconds
    // would take it past the range it holds.
    void advance_ms(std::int64_t ms);

    // One panel frame: every loaded gauge's update, generate and draw.
    void frame();

    // Events the gauges sent since the last take (the latest max_kept_events).
    TakenEvents take_event_log();
    std::vector<SentEvent> take_events() { return take_event_log().events; }

    // Called for every event after it is recorded, as it is sent; by default
    // none: the events wait in the log for whoever owns their effects.
    void set_event_sink(std::function<void(HostVariables&, SentEvent)> sink) { event_sink_ = std::move(sink); }

private:
    friend class LoadedGauge;
    friend struct ServiceCalls;
    LoadedGauge* gauge_with_root(const ElementHeader* root);
    LoadedGauge* gauge_with_header(const GaugeHeader* header);

    HostServices services_{};
    HostVariables variables_;
    std::int64_t wall_ms_;
    std::deque<SentEvent> events_;
    std::uint64_t dropped_events_ = 0;
    std::function<void(HostVariables&, SentEvent)> event_sink_;
    std::vector<std::unique_ptr<LoadedGauge>> gauges_;
};

}  // namespace bench
