// What the browser panel costs the panel's frame: each viewer's part drawn
// where it changed and its changed rectangles encoded as PNGs, for 1 and 4
// viewers at the panel's size at scale 1 and at a tablet's 2 times. Each
// viewer has a canvas of its own size (no sharing of renderer or pictures
// between them: the dearest case) and paints every frame at once. The
// gauges' own frame is timed alone as BrowserBaseFrame, so a viewer's cost
// is the difference, divided by the viewers.
#include <benchmark/benchmark.h>

#include <map>

#include <nlohmann/json.hpp>

#include "bench/outputs/browser/browser_panel.h"
#include "bench/sources/flight/flight_source.h"
#include "bench/sources/flight/scenario.h"
#include "bench/loop/frame_loop.h"
#include "bench/loop/live_panel.h"

namespace {

using namespace bench;
using namespace bench::live;

constexpr std::int64_t frame_ms = 1000 / default_frames_per_second;

// Keeps the latest frame index sent to each viewer, as if painted at once.
struct InstantViewers : browser::ViewerLink {
    std::map<browser::ViewerId, std::size_t> bytes;
    std::size_t rects = 0, pixels = 0;
    void send(browser::ViewerId viewer, std::shared_ptr<const std::string> message, bool) override {
        bytes[viewer] += message->size();
        std::uint32_t length = 0;
        for (int i = 3; i >= 0; --i) length = length << 8 | static_cast<std::uint8_t>((*message)[static_cast<std::size_t>(i)]);
        const nlohmann::json header = nlohmann::json::parse(message->substr(4, length));
        for (const auto& rect : header["rects"]) {
            ++rects;
            pixels += rect[2].get<std::size_t>() * rect[3].get<std::size_t>();
        }
    }
};

class BrowserFrames {
public:
    BrowserFrames(int viewers, double scale) : source_(flight::make_scenario("default", 1)), panel_(source_, wall_clock_now_ms()) {
        browser_.emplace(panel_, browser::BrowserSettings{});
        browser_->attach(&link_);
        const PixelRect size = panel_.layout().size_at(scale);
        for (int i = 0; i < viewers; ++i) {
            const browser::BrowserPanel::Admission joined = browser_->admit("");
            ids_.push_back(joined.viewer);
            browser_->receive(joined.viewer, "size " + std::to_string(size.width + i) + " " + std::to_string(size.height));
        }
    }

    void frame(bool to_browsers) {
        panel_ms_ += frame_ms;
        loop_.set_panel_ms(panel_ms_);
        if (to_browsers) browser_->poll(panel_, switches_, panel_ms_);
        const LiveFrame& live = loop_.frame({panel_ms_, frame_ms, panel_ms_, false});
        if (!to_browsers) return;
        browser_->show(live);
        for (browser::ViewerId id : ids_) browser_->receive(id, "shown " + std::to_string(live.index));
    }

    std::size_t rects() const { return link_.rects; }
    std::size_t pixels() const { return link_.pixels; }
    std::size_t bytes_sent() const {
        std::size_t total = 0;
        for (const auto& [id, bytes] : link_.bytes) total += bytes;
        return total;
    }

private:
    bench::flight::FlightSource source_;
    LivePanel panel_;
    FrameLoop loop_{panel_, source_};
    InstantViewers link_;
    std::optional<browser::BrowserPanel> browser_;
    std::vector<browser::ViewerId> ids_;
    SessionSwitches switches_;
    std::int64_t panel_ms_ = 0;
};

// Frames on tow, the variometer running; the first frames (whole canvases) before timing.
void run(benchmark::State& state, int viewers, double scale, bool to_browsers) {
    BrowserFrames frames(viewers, scale);
    for (int i = 0; i < 80'000 / frame_ms; ++i) frames.frame(i > 80'000 / frame_ms - 20 && to_browsers);
    const std::size_t before = frames.bytes_sent(), rects_before = frames.rects(), pixels_before = frames.pixels();
    for (auto _ : state) frames.frame(to_browsers);
    const auto per_frame = [&](std::size_t count) {
        return benchmark::Counter(static_cast<double>(count) / static_cast<double>(state.iterations()));
    };
    state.counters["bytes_per_frame"] = per_frame(frames.bytes_sent() - before);
    state.counters["rects_per_frame"] = per_frame(frames.rects() - rects_before);
    state.counters["pixels_per_frame"] = per_frame(frames.pixels() - pixels_before);
}

void BrowserBaseFrame(benchmark::State& state) { run(state, 0, 1.0, false); }
void BrowserFrame(benchmark::State& state) {
    run(state, static_cast<int>(state.range(0)), static_cast<double>(state.range(1)), true);
}
BENCHMARK(BrowserBaseFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BrowserFrame)->ArgNames({"viewers", "scale"})->Args({1, 1})->Args({4, 1})->Args({1, 2})->Args({4, 2})->Unit(benchmark::kMillisecond);

}  // namespace
