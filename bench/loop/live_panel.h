// The live panel: the gauges loaded into one session, laid out at their real
// relative sizes, and the mouse as a pilot's finger on them (a press calls the
// area under it; a held button repeats a repeating area). It notes which
// gauges the user works; what follows from that (the source's pilot keeping
// his hands off them) is the frame loop's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/core/panel_session.h"
#include "bench/loop/live_source.h"
#include "bench/loop/panel_input.h"
#include "bench/panel/panel_composition.h"
#include "bench/render/panel_layout.h"

namespace bench::loop {

// A held button repeats its area after this delay, then at this interval
// (real time): a knob held down steps ten times a second.
inline constexpr std::int64_t repeat_delay_ms = 400;
inline constexpr std::int64_t repeat_interval_ms = 100;

class LivePanel {
public:
    // Publishes what `source` first reports (with the cockpit it starts
    // with) for the gauges to read as they load, then loads `modules` (the
    // panel's five unless told) in that order; throws std::runtime_error when
    // a module cannot be loaded. The source is not kept.
    LivePanel(const LiveSource& source, std::int64_t start_wall_ms,
              std::span<const std::string_view> modules = panel::panel_modules);

    PanelSession& session() { return session_; }
    const PanelSession& session() const { return session_; }
    const std::vector<LoadedGauge*>& gauges() const { return gauges_; }
    // The gauge of `module`, or null when it is not on the panel.
    LoadedGauge* gauge_named(std::string_view module) const;
    const PanelLayout& layout() const { return layout_; }
    std::vector<GaugeView> views() const;
    // The same into `views`, reusing their room: the frame loop keeps one set.
    void refresh_views(std::vector<GaugeView>& views) const;

    // The cursor shape of the area at `point`: one of the contract's cursor
    // numbers, or cursor_none.
    std::int32_t cursor_at(const GaugePoint& point) const;

    // The left button went down at `point` at real time `real_ms`. Outside
    // any area nothing happens.
    void press(const GaugePoint& point, std::int64_t real_ms);
    // The button is still held: the repeats due by `real_ms`.
    void hold(std::int64_t real_ms);
    void release();
    // The same input again, as a recorded session had it.
    void make(const PanelInput& input);
    // The presses, holds and releases since the last call, in order.
    std::vector<PanelInput> take_input() { return std::exchange(input_, {}); }

    // A short notice for the pilot at real time `real_ms`, or an empty text:
    // the variometer switched on at rest switches itself off again at once,
    // as it should, and this says why the switch did nothing.
    std::string notice(std::int64_t real_ms) const;
    // The gauges the user pressed or held the button on since the last call,
    // each once, in the order first worked.
    std::vector<const LoadedGauge*> take_worked();

private:
    struct Held {
        LoadedGauge* gauge = nullptr;
        const HotSpot* spot = nullptr;
        int x = 0, y = 0;                  // on the gauge's background
        std::int64_t pressed_ms = 0;
        std::int64_t repeats_done = 0;
    };
    LoadedGauge* gauge_at(const GaugePoint& point) const;
    void note_worked(const LoadedGauge* gauge);

    PanelSession session_;
    std::vector<LoadedGauge*> gauges_;
    PanelLayout layout_;
    std::optional<Held> held_;
    std::optional<std::int64_t> rest_notice_until_ms_;
    std::vector<const LoadedGauge*> worked_;
    std::vector<PanelInput> input_;
};

// How long the at-rest notice stays after the press (real time), and what it says.
inline constexpr std::int64_t rest_notice_ms = 4000;
inline constexpr std::string_view rest_notice_text = "VARIO STAYS OFF AT REST  -  it switches on once the glider moves";

}  // namespace bench::loop
