// What a panel frame costs: the variometer's needle callback with and without
// its 100 ms cycle, the 320-sample climb average, a whole five-gauge frame in
// the bench, one gauge picture, and drawing the five-gauge panel.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "bench/core/panel_session.h"
#include "bench/panel/panel_composition.h"
#include "bench/render/panel_renderer.h"
#include "bench/render/renderer.h"
#include "contract/host_tokens.h"
#include "tests/support/fake_host.h"
#include "zendavar/lcd_line2.h"
#include "zendavar/polars.h"
#include "zendavar/defaults.h"
#include "zendavar/vario_cycle.h"
#include "zendavar/vario_state.h"

namespace {

namespace token = contract::token;

void prepare_flying_vario(test_support::FakeHost& host) {
    zendavar::set_defaults();
    zendavar::startup_polar_reset();
    zendavar::state.powered = 1;
    zendavar::state.operating = 1;
    host.set(token::vertical_speed_256, 300.0);
    host.set(token::airspeed_kt, 55.0);
    host.set(token::at_rest, 1.0);
}

// A frame between cycles: the clock, the pause check and the limit.
void VarioNeedleBetweenCycles(benchmark::State& state) {
    test_support::FakeHost host;
    prepare_flying_vario(host);
    for (auto _ : state) benchmark::DoNotOptimize(zendavar::vario_needle_update());
}
BENCHMARK(VarioNeedleBetweenCycles);

// A frame that runs the whole cycle: three 65-sample windows, polar, speed to fly.
void VarioNeedleComputedCycle(benchmark::State& state) {
    test_support::FakeHost host;
    prepare_flying_vario(host);
    std::int64_t tick = 0;
    for (auto _ : state) {
        host.advance_ms(110);
        host.set(token::tick_counter, static_cast<double>(++tick));
        benchmark::DoNotOptimize(zendavar::vario_needle_update());
    }
}
BENCHMARK(VarioNeedleComputedCycle);

// The second text line taking a sample: the 320-slot shift and single-precision sum.
void ClimbLineSample(benchmark::State& state) {
    test_support::FakeHost host;
    prepare_flying_vario(host);
    SimVar source{token::element_source, 0, {0.0}};
    char text[5] = {};
    for (auto _ : state) {
        host.advance_ms(101);
        benchmark::DoNotOptimize(zendavar::lcd_line2_update(&source, text, sizeof text));
    }
}
BENCHMARK(ClimbLineSample);

// One bench frame of all five gauges, 50 simulated milliseconds apart.
void FiveGaugePanelFrame(benchmark::State& state) {
    bench::PanelSession session;
    for (std::string_view name : bench::panel::panel_modules) session.load(name);
    session.set_variable(token::airspeed_kt, 55.0);
    session.set_variable(token::at_rest, 1.0);
    double tick = 0.0;
    for (auto _ : state) {
        session.advance_ms(50);
        session.set_variable(token::tick_counter, ++tick);
        session.frame();
    }
}
BENCHMARK(FiveGaugePanelFrame);

// One picture of the electronic variometer, fonts kept between pictures.
void VariometerPicture(benchmark::State& state) {
    bench::PanelSession session;
    bench::LoadedGauge& vario = session.load("zendavar");
    vario.click(90, 460);
    session.advance_ms(17'000);
    session.frame();
    bench::GaugeRenderer renderer;
    const bench::GaugeView view = vario.view();
    for (auto _ : state) benchmark::DoNotOptimize(renderer.render(view));
}
BENCHMARK(VariometerPicture)->Unit(benchmark::kMillisecond);

}  // namespace

// The five instruments flying, and two frames between which every needle and
// the variometer's texts have moved.
class MovingPanel {
public:
    MovingPanel() {
        session_.set_variable(bench::token::at_rest, 1.0);
        session_.set_variable(bench::token::rate_factor, 1.0);
        session_.set_variable(bench::token::units, 2.0);
        for (std::string_view name : bench::panel::panel_modules) {
            gauges_.push_back(&session_.load(name));
        }
        gauges_[0]->click(90, 460);
        fly(bench::token::vertical_speed_256, 0.0, 360);
        frames[0] = at(200.0, 45.0, 900.0);
        frames[1] = at(-300.0, 70.0, 1300.0);
    }
    std::vector<bench::GaugeView> frames[2];

private:
    void fly(std::int32_t token, double value, int count) {
        session_.set_variable(token, value);
        for (int i = 0; i < count; ++i) {
            session_.advance_ms(50);
            session_.set_variable(bench::token::tick_counter, ++ticks_);
            session_.frame();
        }
    }
    std::vector<bench::GaugeView> at(double climb_256, double airspeed_kt, double altitude_m) {
        session_.set_variable(bench::token::airspeed_kt, airspeed_kt);
        session_.set_variable(bench::token::altitude, altitude_m);
        fly(bench::token::vertical_speed_256, climb_256, 120);
        std::vector<bench::GaugeView> views;
        for (const bench::LoadedGauge* gauge : gauges_) views.push_back(gauge->view());
        return views;
    }
    bench::PanelSession session_;
    std::vector<bench::LoadedGauge*> gauges_;
    double ticks_ = 0.0;
};

// A buffer the size of the panel at `scale`, as a window keeps it.
struct PanelBuffer {
    PanelBuffer(const bench::PanelRenderer& renderer, double scale)
        : size(renderer.layout().size_at(scale)),
          pixels(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height)) {}
    bench::PanelTarget target() { return {pixels.data(), size.width, size.height, size.width * 4}; }
    bench::PixelRect size;
    std::vector<std::uint32_t> pixels;
};

// One panel frame over the last, after the needles and texts moved.
void PanelFrameAt(benchmark::State& state, double scale) {
    MovingPanel panel;
    bench::PanelRenderer renderer(panel.frames[0]);
    PanelBuffer buffer(renderer, scale);
    renderer.draw(panel.frames[1], buffer.target());
    std::size_t frame = 0;
    double redrawn = 0.0;
    for (auto _ : state) {
        const std::span<const bench::PixelRect> changed = renderer.draw(panel.frames[frame ^= 1], buffer.target());
        redrawn = 0.0;
        for (const bench::PixelRect& rect : changed) redrawn += static_cast<double>(rect.width) * rect.height;
    }
    state.counters["pixels"] = static_cast<double>(buffer.pixels.size());
    state.counters["redrawn"] = redrawn;
}
void PanelFrame(benchmark::State& state) { PanelFrameAt(state, 1.0); }
BENCHMARK(PanelFrame)->Unit(benchmark::kMicrosecond);
void PanelFrameScale2(benchmark::State& state) { PanelFrameAt(state, 2.0); }
BENCHMARK(PanelFrameScale2)->Unit(benchmark::kMicrosecond);

// Copying as many pixels as the panel has at scale 1: what a frame cannot beat.
void PanelCopy(benchmark::State& state) {
    MovingPanel panel;
    const bench::PanelRenderer renderer(panel.frames[0]);
    PanelBuffer from(renderer, 1.0), to(renderer, 1.0);
    for (auto _ : state) {
        std::memcpy(to.pixels.data(), from.pixels.data(), from.pixels.size() * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(to.pixels.data());
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = static_cast<double>(from.pixels.size());
}
BENCHMARK(PanelCopy)->Unit(benchmark::kMicrosecond);

// The first frame of a new renderer: fonts, bitmaps and static layers made.
void PanelFirstFrame(benchmark::State& state) {
    MovingPanel panel;
    for (auto _ : state) {
        bench::PanelRenderer renderer(panel.frames[0]);
        PanelBuffer buffer(renderer, 1.0);
        benchmark::DoNotOptimize(renderer.draw(panel.frames[0], buffer.target()).data());
    }
}
BENCHMARK(PanelFirstFrame)->Unit(benchmark::kMillisecond);

// A whole frame at scale 2 with the static layer kept: a window after it was uncovered.
void PanelWholeFrameScale2(benchmark::State& state) {
    MovingPanel panel;
    bench::PanelRenderer renderer(panel.frames[0]);
    PanelBuffer buffer(renderer, 2.0);
    for (auto _ : state) {
        renderer.forget_target();
        benchmark::DoNotOptimize(renderer.draw(panel.frames[0], buffer.target()).data());
    }
}
BENCHMARK(PanelWholeFrameScale2)->Unit(benchmark::kMillisecond);

// The panel's benchmarks load this build's modules, unless PANEL_MODULE_DIR names others.
int main(int argc, char** argv) {
    ::setenv("PANEL_MODULE_DIR", PANEL_BENCHMARK_MODULE_DIR, 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
