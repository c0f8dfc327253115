// How long a simulator's datagram takes to reach the screen in `panel live
// --feed flightgear`: the live loop on the real clock at 18 frames a second,
// its panel drawn and handed to the window (SDL's offscreen one without a
// display), fed over loopback UDP by a simulator on a thread of its own. The
// simulator stamps each datagram's send time and an airspeed of its own and
// sends it at a random phase of the frame clock; the time runs until the
// window has taken the first frame whose airspeed needle reads that airspeed.
// The next datagram goes out a random time after, so each one is shown before
// another comes. Besides the latency's mean, 99th percentile and maximum it
// counts the datagrams shown later than by the first frame to begin after
// they were handed to the system, and says how long the frames that showed them took and how
// late after their instant they began (the system running the panel late).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "bench/sources/feeds/feed_source.h"
#include "bench/sources/feeds/flightgear_protocol.h"
#include "bench/loop/live_panel.h"
#include "bench/loop/live_session.h"
#include "bench/outputs/window/live_window.h"
#include "bench/panel/panel_readings.h"
#include "tests/sources/feeds/flightgear_datagrams.h"

namespace {

using namespace bench::loop;
using namespace bench::outputs;
using namespace bench::panel;
using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

// The frame clock's period exactly (loop::frame_period_ms is whole milliseconds).
constexpr double frame_clock_period_ms = 1000.0 / default_frames_per_second;
constexpr int datagrams_measured = 300;
constexpr auto longest_wait_for_a_frame = std::chrono::seconds(2);   // a datagram not shown by then is lost
// The airspeeds the datagrams carry in turn, each distinct from the one before.
constexpr double lowest_stamp_kt = 50.0;
constexpr double stamp_step_kt = 0.5;
constexpr int stamps = 100;
constexpr std::uint32_t phase_seed = 18;

double stamp_kt(int datagram) { return lowest_stamp_kt + stamp_step_kt * (datagram % stamps); }

// The datagram on its way, shared by the simulator's thread and the loop's.
struct InFlight {
    std::mutex mutex;
    std::condition_variable_any drawn_or_stopped;
    std::optional<double> airspeed_kt;          // none: nothing on its way
    Clock::time_point sent;
    std::optional<Clock::time_point> drawn;
    int frames_begun = 0;                       // frames begun since it was sent, the one that shows it included
    Clock::time_point frame_began;              // the latest frame's beginning
    double frame_late_ms = 0.0;                 // how long after its instant on the frame clock it began
    bool done = false;                          // every datagram measured
};

// Each datagram's time to the drawn frame, and how the frame that showed it went.
struct Measured {
    std::vector<double> latency_ms;
    std::vector<int> frames_begun;
    // Of the datagrams sent before the frame that showed them began:
    std::vector<double> work_ms;                // the frame's beginning to the window's taking it
    std::vector<double> late_ms;                // the frame's beginning after its instant
    bool lost = false;
};

// The simulator: a datagram at a random phase of the frame clock, then a wait until the window has it.
void simulate(std::stop_token stop, std::uint16_t panel_port, InFlight& flight, Measured& measured) {
    bench::feeds::UdpSocket sender = bench::feeds::UdpSocket::unbound();
    std::mt19937 random(phase_seed);
    std::uniform_real_distribution<double> phase_ms(0.0, frame_clock_period_ms);
    for (int i = 0; i < datagrams_measured && !stop.stop_requested(); ++i) {
        std::this_thread::sleep_for(Milliseconds(phase_ms(random)));
        const std::string datagram = feeds_test::flightgear_datagram({.airspeed_kt = stamp_kt(i), .pressure_altitude_ft = 3000.0});
        std::unique_lock lock(flight.mutex);
        flight.airspeed_kt = stamp_kt(i);
        flight.drawn.reset();
        flight.sent = Clock::now();
        lock.unlock();
        sender.send_to({"127.0.0.1", panel_port}, datagram);
        lock.lock();
        // Frames are counted from when the system has the datagram: a
        // simulator held up between its stamp and its send is not the panel's delay.
        flight.frames_begun = 0;
        if (!flight.drawn_or_stopped.wait_for(lock, stop, longest_wait_for_a_frame, [&] { return flight.drawn.has_value(); })) {
            measured.lost = !stop.stop_requested();
            break;
        }
        measured.latency_ms.push_back(Milliseconds(*flight.drawn - flight.sent).count());
        measured.frames_begun.push_back(flight.frames_begun);
        if (flight.frames_begun > 0) {
            measured.work_ms.push_back(Milliseconds(*flight.drawn - flight.frame_began).count());
            measured.late_ms.push_back(flight.frame_late_ms);
        }
        flight.airspeed_kt.reset();
    }
    std::scoped_lock lock(flight.mutex);
    flight.done = true;
}

// The instant on the frame clock of a frame begun at `real_ms` (whole
// milliseconds since the clock's start, its instant's or later when the loop
// came late for it without missing it).
double instant_ms(std::int64_t real_ms) {
    return std::floor(static_cast<double>(real_ms + 1) / frame_clock_period_ms) * frame_clock_period_ms;
}

// At each frame's beginning: counts it for the datagram on its way, and ends the session once all are measured.
class FrameBeginnings final : public LiveControls {
public:
    FrameBeginnings(InFlight& flight, LiveControls& window) : flight_(flight), window_(window) {}
    void poll(LivePanel& panel, SessionSwitches& switches, std::int64_t real_ms) override {
        const Clock::time_point now = Clock::now();
        // The first frame begins at the frame clock's start.
        if (!clock_start_) clock_start_ = now - std::chrono::milliseconds(real_ms);
        window_.poll(panel, switches, real_ms);
        std::scoped_lock lock(flight_.mutex);
        if (flight_.airspeed_kt && !flight_.drawn) {
            ++flight_.frames_begun;
            flight_.frame_began = now;
            flight_.frame_late_ms = Milliseconds(now - *clock_start_).count() - instant_ms(real_ms);
        }
        if (flight_.done) switches.quit = true;
    }

private:
    InFlight& flight_;
    LiveControls& window_;
    std::optional<Clock::time_point> clock_start_;
};

// After the window: the first frame that shows the datagram on its way stamps it drawn.
class DrawnStamp final : public LiveOutput {
public:
    explicit DrawnStamp(InFlight& flight) : flight_(flight) {}
    void show(const LiveFrame& frame) override {
        const Clock::time_point now = Clock::now();
        const std::optional<double> shown_kt = bench::panel::read_instruments(frame.views).airspeed_kt;
        std::scoped_lock lock(flight_.mutex);
        if (!flight_.airspeed_kt || flight_.drawn || shown_kt != flight_.airspeed_kt) return;
        flight_.drawn = now;
        flight_.drawn_or_stopped.notify_all();
    }

private:
    InFlight& flight_;
};

void FeedDatagramToDrawnFrame(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("SDL_VIDEODRIVER") == nullptr) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Measured measured;
    LiveResult result;
    for (auto _ : state) {
        std::ostringstream warnings;
        bench::feeds::UdpSocket listener = bench::feeds::UdpSocket::bound({"127.0.0.1", 0});
        const std::uint16_t port = listener.local_port();
        bench::feeds::FeedSource source(
            {"FlightGear on loopback", "no data from FlightGear", false},
            std::make_unique<bench::feeds::SimulatorFeed>(bench::feeds::FeedOptions{&bench::feeds::flightgear::descriptor, std::nullopt},
                                                          std::make_unique<bench::feeds::UdpDatagramSource>(std::move(listener)),
                                                          warnings));
        LivePanel panel(source, wall_clock_now_ms());
        LiveWindow window(panel, whole_panel(panel.gauges().size()), "panel live latency benchmark", 1.0, std::nullopt);
        InFlight flight;
        FrameBeginnings beginnings(flight, window);
        DrawnStamp stamp(flight);
        LiveOutput* outputs[] = {&window, &stamp};
        std::jthread simulator(simulate, port, std::ref(flight), std::ref(measured));
        result = run_live(panel, source, outputs, &beginnings, LiveOptions{});
    }
    if (measured.lost || measured.latency_ms.empty()) {
        state.SkipWithError("a datagram was never shown");
        return;
    }
    const std::vector<double>& latency = measured.latency_ms;
    double sum_ms = 0.0;
    for (double ms : latency) sum_ms += ms;
    std::vector<double> sorted = latency;
    std::sort(sorted.begin(), sorted.end());
    state.counters["datagrams"] = static_cast<double>(latency.size());
    state.counters["mean_ms"] = sum_ms / static_cast<double>(latency.size());
    state.counters["p99_ms"] = sorted[sorted.size() * 99 / 100];
    state.counters["max_ms"] = sorted.back();
    state.counters["min_ms"] = sorted.front();
    state.counters["frame_ms"] = frame_clock_period_ms;
    if (!measured.work_ms.empty()) {
        state.counters["frame_work_max_ms"] = *std::max_element(measured.work_ms.begin(), measured.work_ms.end());
        state.counters["frame_late_max_ms"] = *std::max_element(measured.late_ms.begin(), measured.late_ms.end());
    }
    state.counters["later_than_next_frame"] =
        static_cast<double>(std::count_if(measured.frames_begun.begin(), measured.frames_begun.end(), [](int begun) { return begun > 1; }));
    state.counters["dropped_frames"] = static_cast<double>(result.dropped_frames);
}
BENCHMARK(FeedDatagramToDrawnFrame)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
