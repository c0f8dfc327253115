// Putting a live session together and running it.
#include "bench/commands/live_run.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "bench/inputs/hardware_controls.h"

namespace bench {
namespace {

// The input of every output that has some (the window's, the browsers'), in turn.
class SessionControls : public loop::LiveControls {
public:
    void add(loop::LiveControls* controls) { parts_.push_back(controls); }
    bool empty() const { return parts_.empty(); }
    void poll(loop::LivePanel& panel, loop::SessionSwitches& switches, std::int64_t real_ms) override {
        for (loop::LiveControls* controls : parts_) controls->poll(panel, switches, real_ms);
    }

private:
    std::vector<loop::LiveControls*> parts_;
};

// A session that would run until a signal with nothing of it reaching the
// user or a file: no window, no sound, nothing asked for.
bool runs_for_nothing(const std::vector<outputs::MadeOutput>& made, const LiveRunOptions& options) {
    if (options.loop.seconds || options.source_writes_file) return false;
    return std::all_of(made.begin(), made.end(), [](const outputs::MadeOutput& output) { return output.idle; });
}

}  // namespace

int run_live_panel(const SourceMaker& make_source, const LiveRunOptions& options, std::ostream& out,
                   std::ostream& errors) {
    return report_errors(options.command, errors, [&] {
        std::unique_ptr<loop::LiveSource> source = make_source();
        loop::LivePanel panel(*source, source->start_wall_ms().value_or(loop::wall_clock_now_ms()));
        const outputs::OutputSession session{options.command, panel, source->describe(), options.loop.frames_per_second,
                                    options.outputs.shared(), out, errors};
        const std::vector<outputs::MadeOutput> made = options.outputs.make(session);
        if (runs_for_nothing(made, options)) {
            throw std::runtime_error("nothing would take the panel's frames: no window (--headless), no sound, and no " +
                                     options.outputs.asking_options() + " (--seconds N runs it all the same)");
        }
        std::vector<loop::LiveOutput*> outputs;
        SessionControls controls;
        for (const outputs::MadeOutput& output : made) {
            outputs.push_back(output.output.get());
            if (output.controls != nullptr) controls.add(output.controls);
        }
        // Knobs and buttons join a session the user works (a window or a
        // browser): one that only writes files ends with its source as before.
        std::optional<inputs::HardwareControls> hardware;
        if (!controls.empty()) {
            const inputs::ControlBindings& bindings = options.outputs.shared().bindings;
            try {
                hardware.emplace(bindings, inputs::hardware_for(bindings), errors, options.command);
            } catch (const std::runtime_error& error) {
                errors << options.command << ": without joysticks: " << error.what() << "\n";
                hardware.emplace(bindings, inputs::HardwareChoice{false, inputs::hardware_for(bindings).devices}, errors,
                                 options.command);
            }
            controls.add(&*hardware);
        }

        const loop::LiveResult result = loop::run_live(panel, *source, outputs, controls.empty() ? nullptr : &controls, options.loop);
        char line[200];
        std::snprintf(line, sizeof line, "%s: %s, %lld frames in %.1f s, %lld dropped", options.command.c_str(),
                      source->describe().c_str(), static_cast<long long>(result.frames), result.real_seconds,
                      static_cast<long long>(result.dropped_frames));
        out << line << (result.ended_by.empty() ? "" : ", ended by " + result.ended_by) << "\n";
        return 0;
    });
}

}  // namespace bench
