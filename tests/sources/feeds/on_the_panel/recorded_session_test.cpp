// A live session on FlightGear, recorded, replays to the live session's
// trace bit for bit: the simulator's datagrams with another sender's among
// them (skipped live, skipped again), the user's clicks and a held knob
// against the simulator's older settings, a pause, all on the recorded
// frame times whatever clock the replay runs on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "bench/loop/live_session.h"
#include "bench/outputs/trace/trace_output.h"
#include "bench/panel/panel_controls.h"
#include "bench/sources/feeds/feed_command_options.h"
#include "bench/sources/feeds/feed_source.h"
#include "bench/sources/feeds/flightgear_protocol.h"
#include "tests/sources/feeds/flightgear_datagrams.h"

namespace feeds_test {
namespace {

namespace fs = std::filesystem;
namespace c = bench::panel::controls;
using bench::loop::LivePanel;
using bench::loop::SessionSwitches;

constexpr std::int64_t live_frame_ms = 55;
constexpr std::int64_t session_ms = 6000;

std::string file_text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The simulator and the user of the live session, frame by frame: FlightGear
// climbs and keeps reporting its own (older) radio and altimeter setting, a
// second program sends to the same port, and the user works the knobs.
class SimulatorAndUser final : public bench::loop::LiveControls {
public:
    explicit SimulatorAndUser(std::uint16_t panel_port) : panel_port_(panel_port) {}

    void poll(LivePanel& panel, SessionSwitches& switches, std::int64_t real_ms) override {
        const double climbed_ft = 3280.84 + static_cast<double>(real_ms) * 0.00656;
        if (real_ms % 110 == 0 || real_ms % 3 == 0) {
            send(flightgear_, flightgear_datagram({.vertical_speed_fps = 6.56, .airspeed_kt = 52.0 + static_cast<double>(real_ms % 700) / 100.0,
                                                   .pressure_altitude_ft = climbed_ft, .setting_hpa = 1013.25, .com_mhz = 118.0}));
        }
        // Another program on the same port, from 0.5 s: the panel follows the first sender.
        if (real_ms >= 500 && real_ms % 4 == 0) {
            send(other_, flightgear_datagram({.airspeed_kt = 167.0, .pressure_altitude_ft = 1000.0, .setting_hpa = 990.0, .com_mhz = 130.0}));
        }
        const auto at = [&](std::int64_t from_ms) { return real_ms >= from_ms && real_ms < from_ms + live_frame_ms; };
        if (at(1100)) press(panel, c::radio_fraction_up, real_ms);
        if (at(1265)) panel.release();
        if (at(1760)) press(panel, c::altimeter_setting_up, real_ms);
        if (at(1925)) panel.release();
        if (at(2420)) press(panel, c::vario_power_on, real_ms);
        if (at(2530)) panel.release();
        // The radio's knob held for over a second: it repeats on the user's real time.
        if (at(3080)) press(panel, c::radio_mhz_up, real_ms);
        if (real_ms >= 3080 && real_ms < 4290) panel.hold(real_ms);
        if (at(4290)) panel.release();
        switches.paused = real_ms >= 4500 && real_ms < 5200;
    }

private:
    void send(bench::feeds::UdpSocket& from, const std::string& datagram) {
        if (auto refused = from.send_to({"127.0.0.1", panel_port_}, datagram)) ADD_FAILURE() << *refused;
    }
    static void press(LivePanel& panel, const bench::panel::ControlPoint& point, std::int64_t real_ms) {
        for (std::size_t i = 0; i < panel.gauges().size(); ++i) {
            if (panel.gauges()[i]->module_name() == point.gauge) panel.press({i, point.x, point.y}, real_ms);
        }
    }

    std::uint16_t panel_port_;
    bench::feeds::UdpSocket flightgear_ = bench::feeds::UdpSocket::bound({"127.0.0.1", 0});
    bench::feeds::UdpSocket other_ = bench::feeds::UdpSocket::bound({"127.0.0.1", 0});
};

// Runs `source` with a trace into `trace` on a simulated clock of `frame_ms`.
void run_traced(bench::loop::LiveSource& source, const fs::path& trace, bench::loop::LiveControls* controls, std::int64_t frame_ms) {
    LivePanel panel(source, source.start_wall_ms().value_or(bench::default_start_wall_ms));
    bench::outputs::TraceOutput output(trace);
    bench::loop::LiveOutput* const outputs[] = {&output};
    bench::loop::SimulatedFrameClock clock(frame_ms);
    bench::loop::LiveOptions options;
    options.clock = &clock;
    if (controls != nullptr) options.seconds = static_cast<double>(session_ms) / 1000.0;
    bench::loop::run_live(panel, source, outputs, controls, options);
}

TEST(RecordedSession, ReplaysToTheLiveTraceBitForBit) {
    const fs::path folder = fs::path(testing::TempDir()) / "recorded-session";
    fs::create_directories(folder);
    const fs::path recording = folder / "take.rec";
    const fs::path live_trace = folder / "live.csv";
    std::ostringstream warnings;
    {
        auto listener = bench::feeds::UdpSocket::bound({"127.0.0.1", 0});
        const std::uint16_t panel_port = listener.local_port();
        auto simulator_input = bench::feeds::UdpSocket::bound({"127.0.0.1", 0});
        auto feed = std::make_unique<bench::feeds::SimulatorFeed>(
            bench::feeds::FeedOptions{&bench::feeds::flightgear::descriptor, bench::feeds::Endpoint{"127.0.0.1", simulator_input.local_port()}},
            std::make_unique<bench::feeds::UdpDatagramSource>(std::move(listener)), warnings);
        const std::int64_t start_wall_ms = bench::default_start_wall_ms + 123'456;
        feed->record_to(std::make_unique<bench::feeds::RecordingWriter>(recording, bench::feeds::flightgear::descriptor, &warnings,
                                                                        bench::feeds::RecordedSession{start_wall_ms, true}));
        bench::feeds::FeedSource source({"FlightGear", "no data from FlightGear", false}, std::move(feed), nullptr, start_wall_ms);
        SimulatorAndUser user(panel_port);
        run_traced(source, live_trace, &user, live_frame_ms);
    }
    ASSERT_NE(warnings.str().find("skipped a datagram from 127.0.0.1:"), std::string::npos) << "the other sender was skipped live";
    const std::string live = file_text(live_trace);
    EXPECT_EQ(live.find(",167.0000"), std::string::npos) << "the live panel never showed the other sender's airspeed";

    // The replay on clocks of other rates: it steps at the recorded frames' times all the same.
    for (const std::int64_t replay_frame_ms : {live_frame_ms, std::int64_t{20}}) {
        SCOPED_TRACE(replay_frame_ms);
        std::ostringstream replay_warnings;
        bench::feeds::FeedCommandOptions options;
        options.feed = "file:" + recording.string();
        const std::unique_ptr<bench::feeds::FeedSource> replay = bench::feeds::make_feed_source(options, 1.0, replay_warnings);
        const fs::path replay_trace = folder / ("replay-" + std::to_string(replay_frame_ms) + ".csv");
        run_traced(*replay, replay_trace, nullptr, replay_frame_ms);
        EXPECT_EQ(file_text(replay_trace), live);
    }
}

}  // namespace
}  // namespace feeds_test
