// The live loop.
#include "bench/loop/live_session.h"

#include <chrono>
#include <cmath>
#include <optional>

#include "bench/core/interrupt_request.h"
#include "bench/core/unit_conversions.h"

namespace bench::live {
namespace {

std::string notice_for(const SourceStatus& status, bool paused) {
    if (!paused) return status.message;
    return status.ok() ? "PAUSED  (P resumes)" : "PAUSED  -  " + status.message;
}

// Finishes every output, then the source, each even when one before failed;
// returns what each failure said.
std::vector<std::string> finish_all(std::span<LiveOutput* const> outputs, LiveSource& source) {
    std::vector<std::string> failures;
    const auto attempt = [&](auto&& finish) {
        try {
            finish();
        } catch (const std::exception& error) {
            failures.emplace_back(error.what());
        }
    };
    for (LiveOutput* output : outputs) attempt([output] { output->finish(); });
    attempt([&source] { source.finish(); });
    return failures;
}

// The frames, until the session ends one way or another.
void run_frames(LivePanel& panel, LiveSource& source, std::span<LiveOutput* const> outputs, LiveControls* controls,
                const LiveOptions& options, LiveResult& result) {
    std::optional<RealFrameClock> real_clock;
    FrameClock& clock = options.clock != nullptr ? *options.clock : real_clock.emplace(options.frames_per_second);
    PanelSession& session = panel.session();
    const std::int64_t start_wall_ms = session.wall_ms();
    SessionSwitches switches;
    std::int64_t previous_panel_ms = 0;
    std::vector<GaugeView> views;   // refreshed every frame in the room of the frame before
    while (true) {
        const std::int64_t real_ms = clock.next_frame_ms();
        const auto panel_ms = static_cast<std::int64_t>(std::llround(static_cast<double>(real_ms) * options.speed));
        session.set_wall_ms(start_wall_ms + panel_ms);
        if (controls != nullptr) controls->poll(panel, switches, real_ms);
        if (switches.quit) break;
        if (InterruptRequest::requested()) {
            result.ended_by = InterruptRequest::signal_name();
            break;
        }

        const FrameTime time{panel_ms, result.frames == 0 ? 0 : panel_ms - previous_panel_ms, real_ms, switches.paused};
        previous_panel_ms = panel_ms;
        source.before_frame(session, time);
        session.frame();
        const std::vector<SentEvent> events = session.take_events();
        source.after_frame(session, events);

        panel.refresh_views(views);
        LiveFrame frame;
        frame.index = result.frames;
        frame.time = time;
        frame.views = views;
        frame.variables = &session.variables();
        frame.aircraft = source.aircraft();
        frame.status = source.status();
        frame.notice = notice_for(frame.status, switches.paused);
        frame.muted = switches.muted;
        frame.sound_demos = switches.sound_demos;
        for (LiveOutput* output : outputs) output->show(frame);
        ++result.frames;
        result.real_seconds = seconds_of_ms(real_ms);
        result.dropped_frames = clock.dropped();

        if (options.seconds && real_ms >= std::llround(*options.seconds * 1000.0)) break;
        if (controls == nullptr && source.finished()) break;
    }
    result.dropped_frames = clock.dropped();
}

}  // namespace

LiveResult run_simulated(LivePanel& panel, LiveSource& source, std::span<LiveOutput* const> outputs, std::int64_t frame_ms) {
    SimulatedFrameClock clock(frame_ms);
    LiveOptions options;
    options.clock = &clock;
    return run_live(panel, source, outputs, nullptr, options);
}

std::int64_t wall_clock_now_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

LiveResult run_live(LivePanel& panel, LiveSource& source, std::span<LiveOutput* const> outputs, LiveControls* controls,
                    const LiveOptions& options) {
    const InterruptRequest signals;
    LiveResult result;
    std::exception_ptr failure;
    try {
        run_frames(panel, source, outputs, controls, options, result);
    } catch (...) {
        failure = std::current_exception();
    }
    std::vector<std::string> failures = finish_all(outputs, source);
    if (failure && failures.empty()) std::rethrow_exception(failure);
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            failures.insert(failures.begin(), error.what());
        } catch (...) {
            failures.insert(failures.begin(), "the session failed");
        }
    }
    if (!failures.empty()) throw SessionEndError(std::move(failures));
    return result;
}

}  // namespace bench::live
