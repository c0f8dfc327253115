// How long a simulator's datagram waits for the panel to show it, counted in
// the live loop's own frames: the loop (run_live) runs the five instruments
// fed over loopback UDP on a clock that, like the real one, lets datagrams
// arrive while it waits for a frame's instant. Whatever arrived by then is on
// the instruments when that frame is handed to the outputs; of a burst only
// the newest shows, and nothing of it comes up in a later frame.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include "bench/sources/feeds/feed_source.h"
#include "bench/sources/feeds/flightgear_protocol.h"
#include "bench/loop/live_session.h"
#include "bench/panel/panel_readings.h"
#include "contract/host_tokens.h"
#include "tests/sources/feeds/flightgear_datagrams.h"

namespace feeds_test {
namespace {

using namespace bench::loop;
using bench::feeds::Endpoint;
using bench::feeds::UdpSocket;

constexpr std::int64_t loop_frame_ms = frame_period_ms(default_frames_per_second);
constexpr double metres_per_foot = 0.3048;
constexpr double vertical_speed_steps_per_mps = 256.0;

// A datagram's stamp: an airspeed and a vertical speed of its own.
struct Stamp {
    double airspeed_kt = 0.0;
    double vertical_speed_mps = 0.0;
};

// The simulated clock, with the simulator sending while the loop waits for
// each frame: before frame k begins, the datagrams of arrivals[k] reach the
// panel's port, in order.
class ClockWithArrivals final : public FrameClock {
public:
    ClockWithArrivals(std::uint16_t panel_port, std::vector<std::vector<Stamp>> arrivals)
        : sender_(UdpSocket::bound({"127.0.0.1", 0})), panel_{"127.0.0.1", panel_port}, arrivals_(std::move(arrivals)) {}

    std::int64_t next_frame_ms() override {
        if (frame_ < arrivals_.size()) {
            for (const Stamp& stamp : arrivals_[frame_]) {
                const std::string datagram = flightgear_datagram(
                    {.vertical_speed_fps = stamp.vertical_speed_mps / metres_per_foot, .airspeed_kt = stamp.airspeed_kt});
                if (auto refused = sender_.send_to(panel_, datagram)) ADD_FAILURE() << *refused;
            }
        }
        return loop_frame_ms * static_cast<std::int64_t>(frame_++);
    }

private:
    UdpSocket sender_;
    Endpoint panel_;
    std::vector<std::vector<Stamp>> arrivals_;
    std::size_t frame_ = 0;
};

// What each frame handed to the outputs: the airspeed needle's reading and
// the vertical speed published to the gauges.
struct Shown {
    std::optional<double> airspeed_kt;
    double vertical_speed_mps = 0.0;
};

struct ShownFrames final : LiveOutput {
    std::vector<Shown> frames;
    void show(const LiveFrame& frame) override {
        frames.push_back({bench::panel::read_instruments(frame.views).airspeed_kt,
                          frame.variables->as_double(bench::token::vertical_speed_256) / vertical_speed_steps_per_mps});
    }
};

// Runs the live loop one frame per entry of `arrivals`; returns what each frame showed.
std::vector<Shown> run_frames(const std::vector<std::vector<Stamp>>& arrivals) {
    std::ostringstream warnings;
    UdpSocket listener = UdpSocket::bound({"127.0.0.1", 0});
    const std::uint16_t port = listener.local_port();
    bench::feeds::FeedSource source(
        {"test feed", "no data from the test feed", false},
        std::make_unique<bench::feeds::SimulatorFeed>(bench::feeds::FeedOptions{&bench::feeds::flightgear::descriptor, std::nullopt},
                                                      std::make_unique<bench::feeds::UdpDatagramSource>(std::move(listener)),
                                                      warnings));
    LivePanel panel(source, bench::default_start_wall_ms);
    ClockWithArrivals clock(port, arrivals);
    ShownFrames shown;
    LiveOutput* outputs[] = {&shown};
    LiveOptions options;
    options.clock = &clock;
    options.seconds = static_cast<double>(loop_frame_ms * static_cast<std::int64_t>(arrivals.size() - 1)) / 1000.0;
    const LiveResult result = run_live(panel, source, outputs, nullptr, options);
    EXPECT_EQ(result.frames, static_cast<std::int64_t>(arrivals.size()));
    return shown.frames;
}

TEST(DatagramToFrame, EachFrameShowsTheNewestDatagramThatArrivedBeforeItAndNoneQueuedBehind) {
    struct Case {
        const char* what;
        std::vector<Stamp> arrived;   // while the loop waited for this frame
    };
    const Case cases[] = {
        {"the first datagram", {{40.0, 0.5}}},
        {"one datagram", {{57.5, -2.0}}},
        {"one more", {{63.25, 3.5}}},
        {"nothing new: the last stays", {}},
        {"a burst of five", {{60.0, 1.0}, {61.0, 1.5}, {62.0, -1.0}, {63.0, 0.25}, {73.25, -4.5}}},
        {"after the burst: none of it left to show", {}},
        {"still none", {}},
        {"two in one wait", {{48.0, 2.5}, {51.5, -0.75}}},
        {"one again", {{44.0, 1.25}}},
    };
    std::vector<std::vector<Stamp>> arrivals;
    for (const Case& c : cases) arrivals.push_back(c.arrived);

    const std::vector<Shown> shown = run_frames(arrivals);
    ASSERT_EQ(shown.size(), std::size(cases));
    Stamp newest;
    for (std::size_t k = 0; k < shown.size(); ++k) {
        if (!cases[k].arrived.empty()) newest = cases[k].arrived.back();
        ASSERT_TRUE(shown[k].airspeed_kt) << "frame " << k;
        EXPECT_EQ(*shown[k].airspeed_kt, newest.airspeed_kt) << "frame " << k << ": " << cases[k].what;
        EXPECT_NEAR(shown[k].vertical_speed_mps, newest.vertical_speed_mps, 1e-3) << "frame " << k << ": " << cases[k].what;
    }
}

}  // namespace
}  // namespace feeds_test
