// The window's options (--headless, --gauges, --arrange, --layout), and the windows opened from them.
#include "bench/outputs/window/window_descriptor.h"

#include <span>
#include <string_view>

#include <CLI/CLI.hpp>

#include "bench/outputs/checked_option.h"
#include "bench/outputs/window/live_window.h"
#include "bench/outputs/window_choice.h"
#include "bench/panel/panel_choice.h"
#include "bench/panel/panel_composition.h"

namespace bench::outputs {
namespace {

// The picture of the `number`th window: "panel.png" gives "panel-2.png".
std::filesystem::path numbered_picture(const std::filesystem::path& first, std::size_t number) {
    std::filesystem::path picture = first;
    // Only the file name changes, so the picture stays in its directory. The number goes before
    // the last extension: "out/run.v1.png" with 3 gives "out/run.v1-3.png", and a name without an
    // extension just ends in "-3".
    picture.replace_filename(first.stem().string() + "-" + std::to_string(number) + first.extension().string());
    return picture;
}

// Holds no values of its own: add_to ties the options to the shared options, and make reads the
// parsed values back from the session's shared options, so parsing has to come between the two.
class WindowOptions : public OutputOptions {
public:
    std::vector<CLI::Option*> add_to(CLI::App& command, SharedOutputOptions& shared) override {
        const std::span<const std::string_view> modules = panel::panel_modules;
        // A reference, not a copy: CLI11 writes into these variables while parsing, after this
        // method has returned, so `shared` must outlive the parse.
        WindowOptionTexts& window = shared.window;
        return {
            command.add_flag("--headless", shared.headless, "no window: the panel runs in real time for its other outputs"),
            command.add_option("--gauges", window.gauges, "the instruments the window shows, in this order (for example zendavar,pollavar); all by default")
                ->type_name("NAME,...")
                ->check(checked_by("GAUGES", [modules](const std::string& text) { panel::parse_panel_choice(text, "", modules); })),
            command.add_option("--arrange", window.arrange, "how the window's instruments stand: row (the default) or column")
                ->type_name("row|column")
                ->check(CLI::IsMember({"row", "column"})),
            command.add_option("--layout", window.layouts,
                               "a window with the instruments where a layout of the settings file puts them ([layouts.NAME]), on "
                               "display DISPLAY (0 the first; without it, the displays in turn); repeatable, a window each")
                ->type_name("NAME[@DISPLAY]")
                ->check(checked_by("LAYOUT", [](const std::string& text) { parse_layout_request(text); })),
            command.add_flag("--full-screen", window.full_screen, "every window fills its display from the start (F11 gives it its size again)"),
        };
    }

    std::optional<MadeOutput> make(const OutputSession& session) const override {
        const SharedOutputOptions& shared = session.shared;
        // Leaves before a LiveWindow is made, so SDL's video is not started here and a machine
        // without a display raises no NoDisplayError.
        if (shared.headless) return std::nullopt;
        const std::vector<WindowRequest> requests = requested_windows(shared.window, shared.layouts, session.panel);
        const std::string title = std::string(session.command) + ": " + session.source;
        std::vector<WindowPlan> plans;
        for (std::size_t i = 0; i < requests.size(); ++i) {
            const WindowRequest& request = requests[i];
            // The layout's name joins the title only to tell several windows apart; a lone window
            // keeps the plain title. The first window keeps the screenshot's path as given and the
            // second, i = 1, gets number 2, so no two windows write to one file. Without a
            // screenshot the empty optional is passed on, never dereferenced.
            plans.push_back({request.choice, request.layout.empty() || requests.size() == 1 ? title : title + " - " + request.layout,
                             request.display, i == 0 || !shared.screenshot ? shared.screenshot : numbered_picture(*shared.screenshot, i + 1),
                             request.full_screen});
        }
        auto window = std::make_unique<LiveWindow>(session.panel, plans, shared.scale, shared.bindings);
        // Taken before the move, which leaves `window` null. Both pointers name the same object,
        // output and controls at once; this one owns nothing and is valid only while the output
        // lives.
        loop::LiveControls* controls = window.get();
        return MadeOutput(std::move(window), controls);
    }
};

}  // namespace

// WindowOptions is local to this file, so other code reaches it through this entry; each call of
// new_options makes a fresh object.
const OutputDescriptor window_descriptor{
    .name = "window",
    .option = "",
    .stage = OutputStage::window,
    .new_options = [] () -> std::unique_ptr<OutputOptions> { return std::make_unique<WindowOptions>(); },
};

}  // namespace bench::outputs
