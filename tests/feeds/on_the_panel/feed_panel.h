// The five instruments fed by a simulator over loopback UDP, frame by frame
// on the panel's simulated clock: the test plays the simulator's side (its
// datagrams to the panel's port, its input port for what the panel sends
// back) and reads the instruments.
#pragma once

#include <sstream>
#include <vector>

#include "bench/core/panel_session.h"
#include "bench/feeds/simulator_feed.h"
#include "bench/flight/panel_readings.h"

namespace feeds_test {

inline constexpr std::int64_t frame_ms = 50;

class FeedPanel {
public:
    explicit FeedPanel(bench::feeds::FeedProtocol protocol = bench::feeds::FeedProtocol::flightgear)
        : listener_(bench::feeds::UdpSocket::bound({"127.0.0.1", 0})),
          panel_port_(listener_.local_port()),
          simulator_input_(bench::feeds::UdpSocket::bound({"127.0.0.1", 0})),
          simulator_output_(bench::feeds::UdpSocket::bound({"127.0.0.1", 0})),
          feed_(bench::feeds::FeedOptions{protocol, simulator_input_.local_port()},
                std::make_unique<bench::feeds::UdpDatagramSource>(std::move(listener_)), warnings_) {
        session_.set_event_sink([this](bench::HostVariables& variables, bench::SentEvent event) {
            feed_.on_event(event, now_ms_, variables);
        });
        for (const char* gauge : {"zendavar", "pollavar", "fartelo", "altrimo", "radiqon"}) session_.load(gauge);
    }

    // The simulator sends one datagram to the panel's port.
    void send(std::string_view datagram) {
        if (auto refused = simulator_output_.send_to({"127.0.0.1", panel_port_}, datagram)) ADD_FAILURE() << *refused;
    }

    // One frame at feed time `now_ms`: the feed takes what arrived, then the gauges run.
    void frame_at(std::int64_t now_ms) {
        now_ms_ = now_ms;
        session_.set_wall_ms(bench::default_start_wall_ms + now_ms);
        feed_.before_frame(now_ms, session_.variables());
        session_.frame();
    }

    // Frames from the next frame time up to `until_ms`.
    void run_until(std::int64_t until_ms) {
        while (now_ms_ + frame_ms <= until_ms) frame_at(now_ms_ + frame_ms);
    }

    std::vector<bench::GaugeView> views() const {
        std::vector<bench::GaugeView> views;
        for (const auto& gauge : session_.gauges()) views.push_back(gauge->view());
        return views;
    }
    bench::flight::InstrumentReadings instruments() const { return bench::flight::read_instruments(views()); }

    // The variometer's needle value as its callback returned it, drawn or hidden.
    double vario_needle() const {
        for (const bench::flight::ElementReading& reading : bench::flight::read_panel(views())) {
            if (reading.name == "zendavar.vario_needle") return reading.value.value_or(0.0);
        }
        ADD_FAILURE() << "no variometer needle";
        return 0.0;
    }

    bench::LoadedGauge& gauge(std::string_view name) {
        for (const auto& gauge : session_.gauges()) {
            if (gauge->module_name() == name) return *gauge;
        }
        throw std::runtime_error("no gauge " + std::string(name));
    }

    // What arrived at the simulator's input port.
    std::vector<std::string> received_by_simulator() {
        std::vector<std::string> received;
        while (auto datagram = simulator_input_.receive()) received.push_back(datagram->bytes);
        return received;
    }

    bench::feeds::SimulatorFeed& feed() { return feed_; }
    bench::PanelSession& session() { return session_; }
    std::string warnings() const { return warnings_.str(); }
    std::int64_t now_ms() const { return now_ms_; }

private:
    std::ostringstream warnings_;
    bench::feeds::UdpSocket listener_;
    std::uint16_t panel_port_;
    bench::feeds::UdpSocket simulator_input_;
    bench::feeds::UdpSocket simulator_output_;
    bench::feeds::SimulatorFeed feed_;
    bench::PanelSession session_;   // after the feed: its gauges' last events find the feed alive
    std::int64_t now_ms_ = 0;
};

}  // namespace feeds_test
