// The live loop.
#include "bench/live/live_session.h"

#include <chrono>
#include <cmath>

#include "bench/live/frame_pacer.h"

namespace bench::live {
namespace {

std::string notice_for(const SourceStatus& status, bool paused) {
    if (!paused) return status.message;
    return status.ok() ? "PAUSED  (P resumes)" : "PAUSED  -  " + status.message;
}

// Ends every output once, whatever way the session ends.
struct FinishOutputs {
    std::span<LiveOutput* const> outputs;
    bool done = false;
    void finish() {
        done = true;
        for (LiveOutput* output : outputs) output->finish();
    }
    ~FinishOutputs() {
        if (done) return;
        for (LiveOutput* output : outputs) {
            try {
                output->finish();
            } catch (...) {
                // the error that ended the session is the one to report
            }
        }
    }
};

}  // namespace

std::int64_t wall_clock_now_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

LiveResult run_live(LivePanel& panel, LiveSource& source, std::span<LiveOutput* const> outputs, LiveControls* controls,
                    const LiveOptions& options) {
    FinishOutputs finisher{outputs};
    FramePacer pacer(options.frames_per_second);
    PanelSession& session = panel.session();
    const std::int64_t start_wall_ms = session.wall_ms();
    SessionSwitches switches;
    LiveResult result;
    std::int64_t previous_panel_ms = 0;
    while (true) {
        const std::int64_t real_ms = pacer.wait_for_frame();
        const auto panel_ms = static_cast<std::int64_t>(std::llround(static_cast<double>(real_ms) * options.speed));
        session.set_wall_ms(start_wall_ms + panel_ms);
        if (controls != nullptr) controls->poll(panel, switches, real_ms);
        if (switches.quit) break;

        const FrameTime time{panel_ms, result.frames == 0 ? 0 : panel_ms - previous_panel_ms, real_ms, switches.paused};
        previous_panel_ms = panel_ms;
        source.before_frame(session, time);
        session.frame();
        const std::vector<SentEvent> events = session.take_events();
        source.after_frame(session, events);

        const std::vector<GaugeView> views = panel.views();
        LiveFrame frame;
        frame.index = result.frames;
        frame.time = time;
        frame.views = views;
        frame.variables = &session.variables();
        frame.aircraft = source.aircraft();
        frame.status = source.status();
        frame.notice = notice_for(frame.status, switches.paused);
        frame.muted = switches.muted;
        for (LiveOutput* output : outputs) output->show(frame);
        ++result.frames;
        result.real_seconds = static_cast<double>(real_ms) / 1000.0;

        if (options.seconds && real_ms >= std::llround(*options.seconds * 1000.0)) break;
        if (controls == nullptr && source.finished()) break;
    }
    result.dropped_frames = pacer.dropped();
    finisher.finish();
    return result;
}

}  // namespace bench::live
