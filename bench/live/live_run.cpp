// Putting a live session together and running it.
#include "bench/live/live_run.h"

#include <cstdio>
#include <memory>
#include <ostream>
#include <vector>

#include "bench/live/live_window.h"
#include "bench/live/screenshot_output.h"
#include "bench/live/trace_output.h"

namespace bench::live {

int run_live_panel(const SourceMaker& make_source, const LiveRunOptions& options, std::ostream& out,
                   std::ostream& errors) {
    try {
        std::unique_ptr<LiveSource> source = make_source();
        LivePanel panel(*source, source->start_wall_ms().value_or(wall_clock_now_ms()));
        // The files first: a path that cannot be written ends the command before a window opens.
        std::vector<std::unique_ptr<LiveOutput>> owned;
        if (options.trace) owned.push_back(std::make_unique<TraceOutput>(*options.trace));
        if (options.headless && options.screenshot) {
            owned.push_back(std::make_unique<ScreenshotOutput>(*options.screenshot, options.scale));
        }
        LiveWindow* window = nullptr;
        if (!options.headless) {
            auto opened = std::make_unique<LiveWindow>(panel, options.command + ": " + source->describe(), options.scale,
                                                       options.screenshot);
            window = opened.get();
            owned.push_back(std::move(opened));
        }
        if (options.sound) owned.push_back(std::make_unique<SoundOutput>(options.sound_options, errors, options.command));
        std::vector<LiveOutput*> outputs;
        for (const auto& output : owned) outputs.push_back(output.get());

        const LiveResult result = run_live(panel, *source, outputs, window, options.loop);
        char line[200];
        std::snprintf(line, sizeof line, "%s: %s, %lld frames in %.1f s, %lld dropped", options.command.c_str(),
                      source->describe().c_str(), static_cast<long long>(result.frames), result.real_seconds,
                      static_cast<long long>(result.dropped_frames));
        out << line << (result.ended_by.empty() ? "" : ", ended by " + result.ended_by) << "\n";
        return 0;
    } catch (const SessionEndError& failures) {
        for (const std::string& message : failures.messages) errors << options.command << ": " << message << "\n";
        return 2;
    } catch (const std::exception& error) {
        errors << options.command << ": " << error.what() << "\n";
        return 2;
    }
}

}  // namespace bench::live
