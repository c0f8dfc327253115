// From a frame to its sentences at a glide computer app: the NMEA output's
// work for one frame (building the due sentences and handing them to the
// socket) and the app's blocking read of them over loopback TCP, timed
// together on the real clock. Frames are a vario period apart, so every
// frame carries the vario sentences and every fourth the position too.
#include <benchmark/benchmark.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <chrono>
#include <sstream>

#include "bench/loop/frame_loop.h"
#include "bench/loop/live_panel.h"
#include "bench/outputs/nmea/nmea_output.h"
#include "bench/sources/flight/flight_source.h"
#include "bench/sources/flight/scenario.h"

namespace {

using namespace bench;
namespace asio = boost::asio;
using steady = std::chrono::steady_clock;

void NmeaFrameToSentence(benchmark::State& state) {
    flight::FlightSource source(flight::make_scenario("default", 1));
    loop::LivePanel panel(source, 1'700'000'000'000);
    loop::FrameLoop loop(panel, source);
    std::vector<std::unique_ptr<nmea::AppLink>> links;
    links.push_back(nmea::open_app_link({true, "127.0.0.1", 0}, "127.0.0.1"));
    const std::uint16_t port = links.back()->local_port();
    std::ostringstream warnings;
    nmea::NmeaOutput output(std::move(links), panel.session(), warnings);

    asio::io_context context;
    asio::ip::tcp::socket app(context);
    app.connect({asio::ip::make_address("127.0.0.1"), port});

    std::int64_t panel_ms = 0;
    std::string text;
    std::int64_t sentences = 0;
    // Up to the app's last line of the frame: the sentences end with CR LF
    // and a frame's come in one write, so the read ends at the frame's end.
    const auto frame = [&](bool timed) {
        panel_ms += nmea::vario_period_ms;
        const loop::LiveFrame& made = loop.frame({panel_ms, nmea::vario_period_ms, panel_ms, false});
        const auto start = steady::now();
        output.show(made);
        char chunk[8192];
        do {
            text.append(chunk, app.read_some(asio::buffer(chunk)));
        } while (!text.ends_with("\r\n"));
        const auto end = steady::now();
        for (char c : text) sentences += c == '\n';
        text.clear();
        if (timed) state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    };
    while (panel_ms < 80'000) frame(false);   // in flight, on tow
    sentences = 0;
    for (auto _ : state) frame(true);
    state.counters["sentences_per_frame"] = benchmark::Counter(static_cast<double>(sentences) / static_cast<double>(state.iterations()));
}
BENCHMARK(NmeaFrameToSentence)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
