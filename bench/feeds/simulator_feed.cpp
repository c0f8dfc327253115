// The simulator feed; see simulator_feed.h.
#include "bench/feeds/simulator_feed.h"

#include <cmath>
#include <cstdio>
#include <variant>

#include "bench/core/simulated_altimeter.h"
#include "bench/core/simulated_radio.h"
#include "bench/feeds/com_frequency.h"
#include "bench/feeds/flightgear_protocol.h"
#include "contract/host_tokens.h"

namespace bench::feeds {
namespace {

// The panel's own knob value stands this long against older reports.
constexpr std::int64_t knob_hold_ms = 1000;
// FlightGear keeps its setting in inches of mercury; the hectopascals it reports back differ in the last digits.
constexpr double same_setting_hpa = 0.005;

bool is_radio_event(std::uint32_t event) {
    namespace e = contract::event;
    return event == e::com_mhz_down || event == e::com_mhz_up || event == e::com_fraction_down || event == e::com_fraction_up ||
           event == e::com_frequency_set;
}

bool is_pressure_event(std::uint32_t event) {
    return event == contract::event::pressure_setting_up || event == contract::event::pressure_setting_down;
}

bool recent(const std::optional<std::int64_t>& since_ms, std::int64_t now_ms) {
    return since_ms && now_ms - *since_ms < knob_hold_ms;
}

std::string seconds_text(std::int64_t ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(ms) / 1000.0);
    return text;
}

}  // namespace

SimulatorFeed::SimulatorFeed(FeedOptions options, std::unique_ptr<DatagramSource> source, std::ostream& warnings)
    : options_(options),
      source_(std::move(source)),
      warnings_(warnings),
      name_(protocol_name(options.protocol)),
      bad_(warnings, name_) {}

void SimulatorFeed::before_frame(std::int64_t now_ms, HostVariables& variables, bool held) {
    arrived_.clear();
    source_->collect(now_ms, max_datagrams_per_frame, arrived_);
    for (const ArrivedDatagram& datagram : arrived_) {
        if (recorder_) recorder_->add(datagram.arrival_ms, datagram.bytes);
        take(datagram);
    }
    bad_.tick(now_ms);

    const bool had_data = has_data_;
    has_data_ = last_good_ms_ && now_ms - *last_good_ms_ <= feed_loss_ms;
    if (had_data && !has_data_) {
        lost_since_ms_ = *last_good_ms_;
        warnings_ << name_ << ": no data for " << seconds_text(now_ms - *last_good_ms_)
                  << "; the variometer stands still until data comes again\n";
    }
    if (has_data_ && !had_data) {
        if (lost_since_ms_) warnings_ << name_ << ": data again after " << seconds_text(*last_good_ms_ - *lost_since_ms_) << '\n';
        else if (heard_from_sender_) warnings_ << name_ << ": receiving data from " << simulator_host_ << '\n';
        else warnings_ << name_ << ": receiving data\n";
    }
    if (has_data_ && !reading_->paused && !held) ++tick_counter_;

    if ((setting_unsent_ || com_unsent_) && reading_) send_settings(now_ms);
    publish(variables);
}

void SimulatorFeed::take(const ArrivedDatagram& datagram) {
    std::variant<SimulatorReading, DatagramFault> read =
        options_.protocol == FeedProtocol::flightgear ? flightgear::read_output_datagram(datagram.bytes)
                                                      : condor_.read(datagram.bytes, datagram.arrival_ms);
    if (auto* fault = std::get_if<DatagramFault>(&read)) {
        bad_.note(*fault, datagram.arrival_ms);
        return;
    }
    ++good_;
    reading_ = std::get<SimulatorReading>(read);
    last_good_ms_ = datagram.arrival_ms;
    if (datagram.sender) {
        simulator_host_ = datagram.sender->address;
        heard_from_sender_ = true;
    }
    adopt_simulator_settings(*reading_, datagram.arrival_ms);
}

void SimulatorFeed::adopt_simulator_settings(const SimulatorReading& reading, std::int64_t now_ms) {
    // A setting changed in the simulator (its own knob, its keyboard) shows
    // on the panel; a repeat of the same report leaves the panel's own.
    if (reading.pressure_setting_hpa) {
        const double setting = *reading.pressure_setting_hpa;
        if (!reported_setting_hpa_ || std::abs(*reported_setting_hpa_ - setting) > same_setting_hpa) {
            reported_setting_hpa_ = setting;
            if (!setting_unsent_ && !recent(setting_knob_ms_, now_ms)) cockpit_.pressure_setting_hpa = setting;
        }
    }
    if (reading.com_frequency_mhz) {
        const std::optional<std::uint32_t> bcd = bcd_from_mhz(*reading.com_frequency_mhz);
        if (bcd && bcd != reported_com_bcd_) {
            reported_com_bcd_ = bcd;
            if (!com_unsent_ && !recent(com_knob_ms_, now_ms)) cockpit_.com_frequency_bcd = *bcd;
        }
    }
}

void SimulatorFeed::on_event(SentEvent event, std::int64_t now_ms, HostVariables& variables) {
    // Before the simulator's first report the panel knows none of its
    // settings; what the knobs set then goes out with the first report's other.
    const bool unsent = options_.simulator_input_port.has_value() && !reading_;
    if (is_radio_event(event.event)) {
        cockpit_.com_frequency_bcd = apply_radio_event(cockpit_.com_frequency_bcd, event.event, event.parameter);
        com_knob_ms_ = now_ms;
        com_unsent_ = com_unsent_ || unsent;
    } else if (is_pressure_event(event.event)) {
        cockpit_.pressure_setting_hpa = apply_pressure_event(cockpit_.pressure_setting_hpa, event.event);
        setting_knob_ms_ = now_ms;
        setting_unsent_ = setting_unsent_ || unsent;
    } else {
        return;
    }
    publish(variables);
    if (options_.simulator_input_port && reading_) send_settings(now_ms);
}

void SimulatorFeed::send_settings(std::int64_t) {
    setting_unsent_ = false;
    com_unsent_ = false;
    if (!options_.simulator_input_port) return;
    if (!sender_) sender_.emplace(UdpSocket::unbound());
    const Endpoint destination{simulator_host_, *options_.simulator_input_port};
    const std::string datagram = flightgear::input_datagram(mhz_from_bcd(cockpit_.com_frequency_bcd), cockpit_.pressure_setting_hpa);
    if (const std::optional<std::string> refused = sender_->send_to(destination, datagram)) {
        if (!send_failed_) {
            warnings_ << name_ << ": cannot send the knob settings to " << destination.address << ":" << destination.port << ": "
                      << *refused << '\n';
        }
        send_failed_ = true;
        return;
    }
    send_failed_ = false;
    ++sent_;
}

void SimulatorFeed::publish(HostVariables& variables) const {
    if (reading_) {
        publish_reading(*reading_, cockpit_, tick_counter_, variables);
        return;
    }
    publish_cockpit(cockpit_, variables);
}

}  // namespace bench::feeds
