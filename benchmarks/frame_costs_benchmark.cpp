// What a panel frame costs: the variometer's needle callback with and without
// its 100 ms cycle, the 320-sample climb average, a whole five-gauge frame in
// the bench, and one gauge picture.
#include <benchmark/benchmark.h>

#include "bench/core/panel_session.h"
#include "bench/render/renderer.h"
#include "contract/host_tokens.h"
#include "tests/support/fake_host.h"
#include "zendavar/lcd_line2.h"
#include "zendavar/polars.h"
#include "zendavar/vario_core_api.h"
#include "zendavar/vario_state.h"

namespace {

namespace token = contract::token;

void prepare_flying_vario(test_support::FakeHost& host) {
    zendavar::set_defaults();
    zendavar::startup_polar_reset();
    zendavar::powered = 1;
    zendavar::operating = 1;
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
    for (const char* name : {"zendavar", "pollavar", "radiqon", "altrimo", "fartelo"}) session.load(name);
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

BENCHMARK_MAIN();
