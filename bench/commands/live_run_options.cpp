// The live panel's options on a command line.
#include "bench/commands/live_run_options.h"

#include <string_view>

#include "bench/outputs/browser/serve_options.h"
#include "bench/outputs/sound/sound_options.h"
#include "bench/panel/panel_choice.h"
#include "bench/panel/panel_composition.h"

namespace bench::live {
namespace {

// A check of a text option by a function that throws what is wrong with it.
template <typename Check>
CLI::Validator checked_by(const char* name, Check check) {
    return CLI::Validator(
        [check](std::string& text) {
            try {
                check(text);
                return std::string();
            } catch (const std::invalid_argument& error) {
                return std::string(error.what());
            }
        },
        "", name);
}

}  // namespace

std::vector<CLI::Option*> add_live_run_options(CLI::App& command, LiveRunOptions& run, const std::string& speed_help) {
    std::vector<CLI::Option*> added;
    added.push_back(command.add_option("--speed", run.loop.speed, speed_help)
                        ->type_name("N")
                        ->check(CLI::Range(0.1, 1000.0))
                        ->capture_default_str());
    added.push_back(command.add_option("--fps", run.loop.frames_per_second, "panel frames a second")
                        ->type_name("N")
                        ->check(CLI::Range(1, 200))
                        ->capture_default_str());
    added.push_back(command.add_option("--scale", run.scale, "the window's size at the start, times the panel's pixels")
                        ->type_name("S")
                        ->check(CLI::Range(0.1, 8.0))
                        ->capture_default_str());
    added.push_back(command.add_option("--seconds", run.loop.seconds, "end the session after this many seconds")
                        ->type_name("N")
                        ->check(CLI::PositiveNumber));
    added.push_back(command.add_option("--screenshot", run.screenshot, "write the last frame as a PNG when the session ends")
                        ->type_name("FILE"));
    added.push_back(
        command.add_option("--trace", run.trace, "write a CSV row per panel frame (the columns of a flight's trace.csv)")
            ->type_name("FILE"));
    audio::add_sound_options(command, run.sound_settings);   // for a replay's folder too: not among those returned
    added.push_back(
        command.add_flag("--headless", run.headless, "no window: the panel runs in real time for its other outputs"));
    const std::span<const std::string_view> modules = panel::panel_modules;
    added.push_back(command.add_option("--gauges", run.gauges, "the instruments the window shows, in this order (for example zendavar,pollavar); all by default")
                        ->type_name("NAME,...")
                        ->check(checked_by("GAUGES", [modules](const std::string& text) { parse_panel_choice(text, "", modules); })));
    added.push_back(command.add_option("--arrange", run.arrange, "how the window's instruments stand: row (the default) or column")
                        ->type_name("row|column")
                        ->check(CLI::IsMember({"row", "column"})));
    added.push_back(command
                        .add_option_function<std::string>(
                            "--serve",
                            [&run](const std::string& text) {
                                if (!run.serve) run.serve.emplace();
                                run.serve->address_and_port = text;
                            },
                            "serve the panel to web browsers on this port (0: any free one), on 127.0.0.1 unless "
                            "ADDRESS or --listen says otherwise; the terminal prints the address to open")
                        ->type_name("[ADDRESS:]PORT")
                        ->check(checked_by("SERVE", [](const std::string& text) {
                            browser::parse_serve_address(text, "127.0.0.1");
                        })));
    added.push_back(command
                        .add_option_function<std::string>(
                            "--key",
                            [&run](const std::string& text) {
                                if (!run.serve) run.serve.emplace();
                                run.serve->key = text;
                            },
                            "the access key a browser needs to work the controls (default: a new random one when "
                            "served beyond 127.0.0.1; none on 127.0.0.1)")
                        ->type_name("KEY")
                        ->check(checked_by("KEY", [](const std::string& text) { browser::check_access_key(text); })));
    added.push_back(command
                        .add_option_function<std::size_t>(
                            "--max-viewers",
                            [&run](std::size_t count) {
                                if (!run.serve) run.serve.emplace();
                                run.serve->max_viewers = count;
                            },
                            "browsers watching at once; one more is refused")
                        ->type_name("N")
                        ->check(CLI::Range(1, 64))
                        ->default_str(std::to_string(browser::default_max_viewers)));
    return added;
}

}  // namespace bench::live

namespace bench::live {

CLI::Option* add_serve_listen_option(CLI::App& command, LiveRunOptions& run) {
    return command.add_option("--listen", run.listen,
                              "the address --serve listens on (default 127.0.0.1; 0.0.0.0 opens the panel to every "
                              "network: browsers elsewhere then need the access key to work the controls)")
        ->type_name("ADDRESS");
}

}  // namespace bench::live
