// One frame of the panel; see frame_loop.h.
#include "bench/loop/frame_loop.h"

#include <optional>

#include "bench/core/published_variables.h"
#include "bench/core/simulated_aircraft.h"

namespace bench::loop {
namespace {

// Whether the gauge's element at the look's place in its chain shows the look's value.
bool shows(const LoadedGauge& gauge, const DueClick::Look& look) {
    const std::vector<ElementState>& elements = gauge.elements();
    if (look.chain_position < 1 || static_cast<std::size_t>(look.chain_position) > elements.size()) return false;
    const std::optional<double>& value = elements[static_cast<std::size_t>(look.chain_position) - 1].value;
    return value && *value == look.value;
}

std::string notice_for(const SourceStatus& status, bool paused) {
    if (!paused) return status.message;
    return status.ok() ? "PAUSED  (P resumes)" : "PAUSED  -  " + status.message;
}

}  // namespace

FrameLoop::FrameLoop(LivePanel& panel, LiveSource& source)
    : panel_(panel), source_(source), start_wall_ms_(panel.session().wall_ms()), cockpit_(starting_cockpit(source)) {
    apply_events();
    if (!events_.empty()) source_.on_events(events_, cockpit_);
    events_.clear();
}

void FrameLoop::apply_events() {
    const std::size_t first = events_.size();
    const std::vector<SentEvent> taken = panel_.session().take_events();
    events_.insert(events_.end(), taken.begin(), taken.end());
    for (std::size_t i = first; i < events_.size(); ++i) apply_simulated_event(cockpit_, events_[i]);
}

void FrameLoop::make_due_clicks(std::int64_t real_ms) {
    for (const DueClick& due : source_.due_clicks()) {
        LoadedGauge* gauge = panel_.gauge_named(due.point.gauge);
        if (gauge != nullptr && due.only_while && !shows(*gauge, *due.only_while)) continue;
        if (!hands_.free(due.point.gauge, real_ms)) {
            ++clicks_let_go_;
            continue;
        }
        if (gauge == nullptr || !gauge->click(due.point.x, due.point.y)) ++clicks_missed_;
    }
}

void FrameLoop::set_panel_ms(std::int64_t panel_ms) { panel_.session().set_wall_ms(start_wall_ms_ + panel_ms); }

const LiveFrame& FrameLoop::frame(const FrameTime& time, bool muted, std::int64_t sound_demos) {
    PanelSession& session = panel_.session();
    set_panel_ms(time.panel_ms);
    for (const LoadedGauge* gauge : panel_.take_worked()) hands_.user_works(gauge->module_name(), time.real_ms);
    const std::vector<PanelInput> input = panel_.take_input();
    if (!input.empty()) source_.on_user_input(input);

    const AircraftReport* report = source_.step(time);
    if (report != nullptr && report->cockpit) cockpit_ = *report->cockpit;
    // The gauges have not run since the input came, nor been published to:
    // made here, it has what it had when the user made it.
    for (const PanelInput& recorded : source_.recorded_input()) panel_.make(recorded);
    make_due_clicks(time.real_ms);
    apply_events();
    publish(session.variables(), report != nullptr ? &report->state : nullptr, cockpit_);
    session.frame();
    apply_events();
    source_.on_events(events_, cockpit_);
    events_.clear();

    panel_.refresh_views(views_);
    frame_.index = frames_++;
    frame_.time = time;
    frame_.views = views_;
    frame_.variables = &session.variables();
    frame_.aircraft = report;
    frame_.cockpit = cockpit_;
    frame_.shown_altitude_m.reset();
    if (report != nullptr) frame_.shown_altitude_m = shown_altitude_m(report->state, cockpit_);
    frame_.source_finished = source_.finished();
    frame_.status = source_.status();
    frame_.notice = notice_for(frame_.status, time.paused);
    if (frame_.notice.empty()) frame_.notice = panel_.notice(time.real_ms);
    frame_.muted = muted;
    frame_.sound_demos = sound_demos;
    return frame_;
}

}  // namespace bench::loop
