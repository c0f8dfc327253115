// What one frame of `panel live` costs: the source's variables, the five
// gauges' callbacks, the panel drawn at scale 1 where it changed and handed to
// the window (texture upload and present). Without a display the window is
// SDL's offscreen one, which costs the same on this side of the driver.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/sources/flight/flight_source.h"
#include "bench/sources/flight/scenario.h"
#include "bench/loop/frame_loop.h"
#include "bench/loop/live_panel.h"
#include "bench/outputs/window/live_window.h"

namespace {

using namespace bench::loop;
using namespace bench::outputs;
using namespace bench::panel;

constexpr std::int64_t frame_ms = 1000 / default_frames_per_second;

// A frame of the built-in flight on tow, the variometer running.
void LivePanelFrame(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("SDL_VIDEODRIVER") == nullptr) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    bench::flight::FlightSource source(bench::flight::make_scenario("default", 1));
    LivePanel panel(source, wall_clock_now_ms());
    LiveWindow window(panel, whole_panel(panel.gauges().size()), "panel live benchmark", 1.0, std::nullopt);
    FrameLoop loop(panel, source);
    std::int64_t panel_ms = 0;
    const auto frame = [&] {
        panel_ms += frame_ms;
        window.show(loop.frame({panel_ms, frame_ms, panel_ms, false}));
    };
    while (panel_ms < 80'000) frame();
    for (auto _ : state) frame();
}
BENCHMARK(LivePanelFrame)->Unit(benchmark::kMillisecond);

}  // namespace
