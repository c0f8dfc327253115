// `--screenshot FILE` without a window: the panel's last frame as a PNG at
// the scale asked for, its instruments as the (first) window would show them, the notice over it as a window would show it, written
// when the session ends into the file opened when it began (so that a path
// that cannot be written is found before the session runs). (With a window,
// the window writes what it shows.)
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bench/core/atomic_file.h"
#include "bench/loop/live_output.h"
#include "bench/panel/panel_choice.h"

namespace bench::outputs {

class ScreenshotOutput : public loop::LiveOutput {
public:
    // Throws FileWriteError naming the file when it cannot be written.
    ScreenshotOutput(const std::filesystem::path& file, double scale, panel::PanelChoice choice)
        : file_(std::make_unique<AtomicFile>(file)), scale_(scale), choice_(std::move(choice)) {}
    void show(const loop::LiveFrame& frame) override;
    void finish() override;

private:
    std::unique_ptr<AtomicFile> file_;
    double scale_;
    panel::PanelChoice choice_;
    std::vector<GaugeView> last_views_;
    std::string last_notice_;
};

}  // namespace bench::outputs
