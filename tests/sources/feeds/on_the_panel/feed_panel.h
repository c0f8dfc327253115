// The five instruments fed by a simulator over loopback UDP, frame by frame
// through the live loop's own frame (the feed's source reports, the loop
// publishes, the gauges run, their events go to the source) at set times: the
// test plays the simulator's side (its datagrams to the panel's port, its
// input port for what the panel sends back) and reads the instruments.
#pragma once

#include <sstream>
#include <vector>

#include "bench/core/panel_session.h"
#include "bench/sources/feeds/feed_source.h"
#include "bench/sources/feeds/flightgear_protocol.h"
#include "bench/loop/frame_loop.h"
#include "bench/loop/live_panel.h"
#include "bench/panel/panel_readings.h"

namespace feeds_test {

inline constexpr std::int64_t frame_ms = 50;

class FeedPanel {
public:
    explicit FeedPanel(const bench::feeds::ProtocolDescriptor& protocol = bench::feeds::flightgear::descriptor)
        : listener_(bench::feeds::UdpSocket::bound({"127.0.0.1", 0})),
          panel_port_(listener_.local_port()),
          simulator_input_(bench::feeds::UdpSocket::bound({"127.0.0.1", 0})),
          simulator_output_(bench::feeds::UdpSocket::bound({"127.0.0.1", 0})),
          source_({"test feed", "no data from the test feed", false},
                  std::make_unique<bench::feeds::SimulatorFeed>(
                      bench::feeds::FeedOptions{&protocol, bench::feeds::Endpoint{"127.0.0.1", simulator_input_.local_port()}},
                      std::make_unique<bench::feeds::UdpDatagramSource>(std::move(listener_)), warnings_)),
          panel_(source_, bench::default_start_wall_ms),
          loop_(panel_, source_) {}

    // The simulator sends one datagram to the panel's port.
    void send(std::string_view datagram) {
        if (auto refused = simulator_output_.send_to({"127.0.0.1", panel_port_}, datagram)) ADD_FAILURE() << *refused;
    }

    // One frame at `now_ms`: the source reports what arrived, the gauges
    // run, and the events they (and clicks since the last frame) sent go to
    // the source.
    void frame_at(std::int64_t now_ms) {
        const bench::loop::FrameTime time{now_ms, now_ms - now_ms_, now_ms, false};
        now_ms_ = now_ms;
        loop_.frame(time);
    }

    // Frames from the next frame time up to `until_ms`.
    void run_until(std::int64_t until_ms) {
        while (now_ms_ + frame_ms <= until_ms) frame_at(now_ms_ + frame_ms);
    }

    std::vector<bench::GaugeView> views() const { return panel_.views(); }
    bench::panel::InstrumentReadings instruments() const { return bench::panel::read_instruments(views()); }

    // The variometer's needle value as its callback returned it, drawn or hidden.
    double vario_needle() const {
        for (const bench::panel::ElementReading& reading : bench::panel::read_panel(views())) {
            if (reading.name == "zendavar.vario_needle") return reading.value.value_or(0.0);
        }
        ADD_FAILURE() << "no variometer needle";
        return 0.0;
    }

    bench::LoadedGauge& gauge(std::string_view name) {
        if (bench::LoadedGauge* gauge = panel_.gauge_named(name)) return *gauge;
        throw std::runtime_error("no gauge " + std::string(name));
    }

    // What arrived at the simulator's input port.
    std::vector<std::string> received_by_simulator() {
        std::vector<std::string> received;
        while (auto datagram = simulator_input_.receive()) received.push_back(datagram->bytes);
        return received;
    }

    const bench::feeds::SimulatorFeed& feed() const { return source_.feed(); }
    std::string status() const { return source_.status().message; }
    bench::PanelSession& session() { return panel_.session(); }
    std::string warnings() const { return warnings_.str(); }
    std::int64_t now_ms() const { return now_ms_; }

private:
    std::ostringstream warnings_;
    bench::feeds::UdpSocket listener_;
    std::uint16_t panel_port_;
    bench::feeds::UdpSocket simulator_input_;
    bench::feeds::UdpSocket simulator_output_;
    bench::feeds::FeedSource source_;
    bench::loop::LivePanel panel_;
    bench::loop::FrameLoop loop_;
    std::int64_t now_ms_ = 0;
};

}  // namespace feeds_test
