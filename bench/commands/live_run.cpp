// Putting a live session together and running it.
#include "bench/commands/live_run.h"

#include <cstdio>
#include <memory>
#include <ostream>
#include <vector>

#include "bench/outputs/browser/browser_panel.h"
#include "bench/outputs/browser/web_server.h"
#include "bench/core/interrupt_request.h"
#include "bench/outputs/window/live_window.h"
#include "bench/panel/panel_choice.h"
#include "bench/outputs/screenshot/screenshot_output.h"
#include "bench/outputs/sound/sound_output.h"
#include "bench/outputs/trace/trace_output.h"

namespace bench::live {
namespace {

// The window's and the browsers' input in turn; with browsers, Ctrl-C ends
// the session as Q does, with its files written.
class SessionControls : public LiveControls {
public:
    void add(LiveControls* controls) { parts_.push_back(controls); }
    bool empty() const { return parts_.empty(); }
    void poll(LivePanel& panel, SessionSwitches& switches, std::int64_t real_ms) override {
        for (LiveControls* controls : parts_) controls->poll(panel, switches, real_ms);
        if (InterruptRequest::requested()) switches.quit = true;
    }

private:
    std::vector<LiveControls*> parts_;
};

// The browser panel and its server, and the addresses to open printed.
struct BrowserServing {
    std::unique_ptr<browser::BrowserPanel> panel;
    std::unique_ptr<browser::WebServer> server;   // stops before the panel it serves goes
    InterruptRequest interrupt;
};

std::unique_ptr<BrowserServing> serve(LivePanel& panel, const LiveSource& source, const LiveRunOptions& options,
                                      std::ostream& out) {
    const ServeRunOptions& serve = *options.serve;
    if (serve.address_and_port.empty()) throw std::runtime_error("--key and --max-viewers go with --serve");
    const browser::ServeAddress where =
        browser::parse_serve_address(serve.address_and_port, options.listen.value_or("127.0.0.1"));
    browser::BrowserSettings settings;
    settings.max_viewers = serve.max_viewers;
    settings.key = serve.key;
    // Beyond this computer, working the controls takes the key.
    if (!settings.key && !browser::loopback_address(where.address)) settings.key = browser::new_access_key();
    settings.sound = options.sound_settings;
    settings.frames_per_second = options.loop.frames_per_second;
    settings.title = source.describe();
    auto serving = std::make_unique<BrowserServing>();
    serving->panel = std::make_unique<browser::BrowserPanel>(panel, settings);
    serving->server = std::make_unique<browser::WebServer>(*serving->panel, browser::WebServerOptions{where.address, where.port});
    for (const std::string& address : browser::page_addresses(where, serving->server->port(), settings.key)) {
        out << options.command << ": the panel in a browser: " << address << "\n";
    }
    if (settings.key) {
        out << options.command << ": without the key a browser watches and cannot work the controls\n";
    }
    out.flush();
    return serving;
}

}  // namespace

int run_live_panel(const SourceMaker& make_source, const LiveRunOptions& options, std::ostream& out,
                   std::ostream& errors) {
    return report_errors(options.command, errors, [&] {
        std::unique_ptr<LiveSource> source = make_source();
        LivePanel panel(*source, source->start_wall_ms().value_or(wall_clock_now_ms()));
        std::vector<std::string> names;
        for (const LoadedGauge* gauge : panel.gauges()) names.push_back(gauge->module_name());
        const std::vector<std::string_view> modules(names.begin(), names.end());
        const PanelChoice choice = parse_panel_choice(options.gauges, options.arrange, modules);

        // The files first: a path that cannot be written ends the command before a window opens.
        std::vector<std::unique_ptr<LiveOutput>> owned;
        if (options.trace) owned.push_back(std::make_unique<TraceOutput>(*options.trace));
        if (options.headless && options.screenshot) {
            owned.push_back(std::make_unique<ScreenshotOutput>(*options.screenshot, options.scale));
        }
        SessionControls controls;
        if (!options.headless) {
            auto opened = std::make_unique<LiveWindow>(panel, choice, options.command + ": " + source->describe(),
                                                       options.scale, options.screenshot);
            controls.add(opened.get());
            owned.push_back(std::move(opened));
        }
        if (options.sound) owned.push_back(std::make_unique<SoundOutput>(options.sound_settings, errors, options.command));
        std::vector<LiveOutput*> outputs;
        for (const auto& output : owned) outputs.push_back(output.get());
        std::unique_ptr<BrowserServing> browsers;
        if (options.serve) {
            browsers = serve(panel, *source, options, out);
            outputs.push_back(browsers->panel.get());
            controls.add(browsers->panel.get());
        }

        const LiveResult result = run_live(panel, *source, outputs, controls.empty() ? nullptr : &controls, options.loop);
        char line[200];
        std::snprintf(line, sizeof line, "%s: %s, %lld frames in %.1f s, %lld dropped", options.command.c_str(),
                      source->describe().c_str(), static_cast<long long>(result.frames), result.real_seconds,
                      static_cast<long long>(result.dropped_frames));
        out << line << (result.ended_by.empty() ? "" : ", ended by " + result.ended_by) << "\n";
        return 0;
    });
}

}  // namespace bench::live
