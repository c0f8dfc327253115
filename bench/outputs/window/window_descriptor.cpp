// The window's options (--headless, --gauges, --arrange, --layout), and the window opened from them.
#include "bench/outputs/window/window_descriptor.h"

#include <span>
#include <string_view>

#include <CLI/CLI.hpp>

#include "bench/outputs/checked_option.h"
#include "bench/outputs/window/live_window.h"
#include "bench/panel/panel_choice.h"
#include "bench/panel/panel_composition.h"

namespace bench::live {
namespace {

class WindowOptions : public OutputOptions {
public:
    std::vector<CLI::Option*> add_to(CLI::App& command, SharedOutputOptions& shared) override {
        const std::span<const std::string_view> modules = panel::panel_modules;
        return {
            command.add_flag("--headless", shared.headless, "no window: the panel runs in real time for its other outputs"),
            command.add_option("--gauges", gauges_, "the instruments the window shows, in this order (for example zendavar,pollavar); all by default")
                ->type_name("NAME,...")
                ->check(checked_by("GAUGES", [modules](const std::string& text) { parse_panel_choice(text, "", modules); })),
            command.add_option("--arrange", arrange_, "how the window's instruments stand: row (the default) or column")
                ->type_name("row|column")
                ->check(CLI::IsMember({"row", "column"})),
            command.add_option("--layout", layout_, "the window's instruments where a layout of the settings file puts them ([layouts.NAME])")
                ->type_name("NAME"),
        };
    }

    std::optional<MadeOutput> make(const OutputSession& session) const override {
        if (session.shared.headless) return std::nullopt;
        std::vector<std::string> names;
        for (const LoadedGauge* gauge : session.panel.gauges()) names.push_back(gauge->module_name());
        const std::vector<std::string_view> modules(names.begin(), names.end());
        if (!layout_.empty() && !(gauges_.empty() && arrange_.empty())) {
            throw std::runtime_error("--layout (or the settings file's [window] layout) places the instruments itself: "
                                     "it goes without --gauges and --arrange");
        }
        const PanelChoice choice = layout_.empty() ? parse_panel_choice(gauges_, arrange_, modules)
                                                   : layout_choice(layout_, session.shared.layouts, modules);
        auto window = std::make_unique<LiveWindow>(session.panel, choice, std::string(session.command) + ": " + session.source,
                                                   session.shared.scale, session.shared.screenshot, session.shared.bindings);
        LiveControls* controls = window.get();
        return MadeOutput(std::move(window), controls);
    }

private:
    std::string gauges_;
    std::string arrange_;
    std::string layout_;
};

}  // namespace

const OutputDescriptor window_descriptor{
    .name = "window",
    .option = "",
    .stage = OutputStage::window,
    .new_options = [] () -> std::unique_ptr<OutputOptions> { return std::make_unique<WindowOptions>(); },
};

}  // namespace bench::live
