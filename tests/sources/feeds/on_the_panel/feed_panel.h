// The five instruments fed by a simulator over loopback UDP, frame by frame
// as the live loop runs them (the feed's source sets the variables, the
// gauges run, their events go to the source) but on a simulated clock: the
// test plays the simulator's side (its datagrams to the panel's port, its
// input port for what the panel sends back) and reads the instruments.
#pragma once

#include <sstream>
#include <vector>

#include "bench/core/panel_session.h"
#include "bench/sources/feeds/feed_source.h"
#include "bench/sources/feeds/flightgear_protocol.h"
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
                      std::make_unique<bench::feeds::UdpDatagramSource>(std::move(listener_)), warnings_)) {
        source_.prepare(session_);
        for (const char* gauge : {"zendavar", "pollavar", "fartelo", "altrimo", "radiqon"}) session_.load(gauge);
    }

    // The simulator sends one datagram to the panel's port.
    void send(std::string_view datagram) {
        if (auto refused = simulator_output_.send_to({"127.0.0.1", panel_port_}, datagram)) ADD_FAILURE() << *refused;
    }

    // One frame at `now_ms`: the source sets the variables from what arrived,
    // the gauges run, and the events they (and clicks since the last frame)
    // sent go to the source.
    void frame_at(std::int64_t now_ms) {
        const bench::live::FrameTime time{now_ms, now_ms - now_ms_, now_ms, false};
        now_ms_ = now_ms;
        session_.set_wall_ms(bench::default_start_wall_ms + now_ms);
        source_.before_frame(session_, time);
        session_.frame();
        source_.after_frame(session_, session_.take_events());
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

    const bench::feeds::SimulatorFeed& feed() const { return source_.feed(); }
    std::string status() const { return source_.status().message; }
    bench::PanelSession& session() { return session_; }
    std::string warnings() const { return warnings_.str(); }
    std::int64_t now_ms() const { return now_ms_; }

private:
    std::ostringstream warnings_;
    bench::feeds::UdpSocket listener_;
    std::uint16_t panel_port_;
    bench::feeds::UdpSocket simulator_input_;
    bench::feeds::UdpSocket simulator_output_;
    bench::feeds::FeedSource source_;
    bench::PanelSession session_;
    std::int64_t now_ms_ = 0;
};

}  // namespace feeds_test
