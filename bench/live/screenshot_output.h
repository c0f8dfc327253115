// `--screenshot FILE` without a window: the panel's last frame as a PNG at
// the scale asked for, the notice over it as a window would show it, written
// when the session ends. (With a window, the window writes what it shows.)
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/live/live_output.h"

namespace bench::live {

class ScreenshotOutput : public LiveOutput {
public:
    ScreenshotOutput(std::filesystem::path file, double scale) : file_(std::move(file)), scale_(scale) {}
    void show(const LiveFrame& frame) override;
    void finish() override;

private:
    std::filesystem::path file_;
    double scale_;
    std::vector<GaugeView> last_views_;
    std::string last_notice_;
};

}  // namespace bench::live
