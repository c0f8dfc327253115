// The screenshot drawn without a window, made from the session's --screenshot and --scale.
#include "bench/outputs/screenshot/screenshot_descriptor.h"

#include "bench/outputs/screenshot/screenshot_output.h"
#include "bench/outputs/window_choice.h"

namespace bench::outputs {
namespace {

// Draws the panel to a file when there is no window, adding no options of its own and reading the
// shared ones instead.
class ScreenshotOptions : public OutputOptions {
public:
    std::vector<CLI::Option*> add_to(CLI::App&, SharedOutputOptions&) override { return {}; }
    std::optional<MadeOutput> make(const OutputSession& session) const override {
        const SharedOutputOptions& shared = session.shared;
        // Both are needed: with a window, the window itself writes the screenshot.
        if (!shared.headless || !shared.screenshot) return std::nullopt;
        // Only the first requested window's instruments are drawn; further windows do not reach
        // the picture.
        panel::PanelChoice first = requested_windows(shared.window, shared.layouts, session.panel).front().choice;
        return MadeOutput(std::make_unique<ScreenshotOutput>(*shared.screenshot, shared.scale, std::move(first)));
    }
};

}  // namespace

const OutputDescriptor screenshot_descriptor{
    .name = "screenshot",
    .option = "--screenshot",
    .stage = OutputStage::files,
    .new_options = [] () -> std::unique_ptr<OutputOptions> { return std::make_unique<ScreenshotOptions>(); },
};

}  // namespace bench::outputs
