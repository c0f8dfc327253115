// The live loop.
#include "bench/loop/live_session.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>

#include "bench/core/interrupt_request.h"
#include "bench/core/published_variables.h"
#include "bench/core/unit_conversions.h"
#include "bench/loop/frame_loop.h"

namespace bench::loop {
namespace {

// Finishes every output, then the source, each even when one before failed;
// returns what each failure said.
std::vector<std::string> finish_all(std::span<LiveOutput* const> outputs, LiveSource& source) {
    std::vector<std::string> failures;
    // Keeps a failure's text instead of letting it out, so the outputs still to come and the
    // source get their turn.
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
    // Room for a real clock, filled only when the options bring none. It is declared outside the
    // loop because `clock` refers to it for the whole session.
    std::optional<RealFrameClock> real_clock;
    FrameClock& clock = options.clock != nullptr ? *options.clock : real_clock.emplace(options.frames_per_second);
    FrameLoop loop(panel, source);
    // Kept across frames: poll() changes the same switches each time, so a pause or mute lasts
    // until the controls change it.
    SessionSwitches switches;
    std::int64_t previous_panel_ms = 0;
    while (true) {
        // A recorded session's frames come at their recorded panel times
        // (sooner with --speed); once they are played, and on every other
        // source, at the clock's frame rate.
        const std::optional<RecordedFrame> recorded = source.next_recorded_frame();
        std::int64_t real_ms = 0;
        std::int64_t panel_ms = 0;
        if (recorded) {
            // The recorded panel time is turned back into clock time: a frame at 3000 ms played at
            // speed 2 is asked for at 1500 ms.
            real_ms = clock.frame_at_ms(std::llround(static_cast<double>(recorded->panel_ms) / options.speed));
            panel_ms = recorded->panel_ms;
        } else {
            real_ms = clock.next_frame_ms();
            // Panel time must not run backwards, or elapsed_ms would turn negative. Rounding alone
            // can do that when a recording hands over to the clock: at speed 3 a recorded 100 ms
            // plays at 33 ms, and 33 ms gives back only 99.
            panel_ms = std::max(previous_panel_ms, static_cast<std::int64_t>(std::llround(static_cast<double>(real_ms) * options.speed)));
        }
        loop.set_panel_ms(panel_ms);
        if (controls != nullptr) controls->poll(panel, switches, real_ms);
        // A stop asked before the first frame (a signal in the session's
        // first milliseconds) comes after it, so that the trace and the
        // screenshot hold a frame.
        if (result.frames > 0) {
            // The user's quit leaves ended_by empty; only a signal fills it in. Either way the
            // frame just timed is not run.
            if (switches.quit) break;
            if (InterruptRequest::requested()) {
                result.ended_by = InterruptRequest::signal_name();
                break;
            }
        }

        // During playback, a pause by the user and one in the recording count alike.
        const bool paused = switches.paused || (recorded && recorded->paused);
        // The first frame has no predecessor, so its elapsed time is 0 even when its panel time is
        // not. Later, panel times of 110 and then 165 give 55.
        const FrameTime time{panel_ms, result.frames == 0 ? 0 : panel_ms - previous_panel_ms, real_ms, paused};
        previous_panel_ms = panel_ms;
        // The frame belongs to the loop and is overwritten by the next call, so the outputs must
        // be done with it, or have copied what they need, when show() returns.
        const LiveFrame& frame = loop.frame(time, switches.muted, switches.sound_demos);
        for (LiveOutput* output : outputs) output->show(frame);
        ++result.frames;
        result.real_seconds = seconds_of_ms(real_ms);
        result.dropped_frames = clock.dropped();
        result.pilot_clicks_missed = loop.pilot_clicks_missed();
        result.pilot_clicks_let_go = loop.pilot_clicks_let_go();

        // Tested after the frame has been shown, so even a limit of 0 seconds yields one frame.
        // The limit counts clock time, not panel time: 2.5 seconds end at 2500 ms whatever the
        // speed.
        if (options.seconds && real_ms >= std::llround(*options.seconds * 1000.0)) break;
        if (controls == nullptr && source.finished()) break;
    }
    // Read once more because a pass that ended in a quit or a signal had already waited on the
    // clock, which may have dropped frames since the last count.
    result.dropped_frames = clock.dropped();
}

}  // namespace

LiveResult run_simulated(LivePanel& panel, LiveSource& source, std::span<LiveOutput* const> outputs, std::int64_t frame_ms) {
    SimulatedFrameClock clock(frame_ms);
    LiveOptions options;
    // The options hold only a pointer; the clock lives in this function and so outlasts the run.
    options.clock = &clock;
    return run_live(panel, source, outputs, nullptr, options);
}

std::int64_t wall_clock_now_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

LiveResult run_live(LivePanel& panel, LiveSource& source, std::span<LiveOutput* const> outputs, LiveControls* controls,
                    const LiveOptions& options) {
    // Declared first so that it lives until the function returns, through the finishing of the
    // outputs and the source as well as the frames.
    const InterruptRequest signals;
    LiveResult result;
    std::exception_ptr failure;
    try {
        run_frames(panel, source, outputs, controls, options, result);
    } catch (...) {
        // Held back until everything has been finished, so that the files are completed even after
        // a failed frame.
        failure = std::current_exception();
    }
    std::vector<std::string> failures = finish_all(outputs, source);
    // A failure on its own goes on with its original type, so callers can still catch it as what
    // it is.
    if (failure && failures.empty()) std::rethrow_exception(failure);
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            // The cause goes ahead of its followers: a failed frame and two outputs that could not
            // finish give three messages, the frame's first.
            failures.insert(failures.begin(), error.what());
        } catch (...) {
            failures.insert(failures.begin(), "the session failed");
        }
    }
    // Also reached when the frames went well but finishing failed; the result is then not
    // returned.
    if (!failures.empty()) throw SessionEndError(std::move(failures));
    return result;
}

}  // namespace bench::loop
