// A simulator feeding the panel: each frame it takes the datagrams that
// arrived, keeps the last good reading, and sets the host variables from it;
// the radio's and altimeter's knob events tune the cockpit and, with
// FlightGear, the simulator's own radio and altimeter. It watches the feed:
// no good datagram for a second is a loss (the tick counter stands still, so
// the variometer freezes, and the panel says "no data"); bad datagrams are
// skipped, counted and reported.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "bench/core/host_variables.h"
#include "bench/core/panel_session.h"
#include "bench/feeds/bad_datagram_log.h"
#include "bench/feeds/condor_protocol.h"
#include "bench/feeds/datagram_source.h"
#include "bench/feeds/feed_recording.h"
#include "bench/feeds/feed_variables.h"
#include "bench/feeds/simulator_reading.h"
#include "bench/feeds/udp_socket.h"

namespace bench::feeds {

inline constexpr std::int64_t feed_loss_ms = 1000;
// A flood is taken in portions: this many datagrams a frame at most.
inline constexpr std::size_t max_datagrams_per_frame = 4096;

struct FeedOptions {
    FeedProtocol protocol = FeedProtocol::flightgear;
    // Where the simulator takes the panel's knob settings (FlightGear's input
    // protocol): its port, on the host the datagrams come from (127.0.0.1
    // before any came). None: the knobs act on the panel alone.
    std::optional<std::uint16_t> simulator_input_port;
};

class SimulatorFeed {
public:
    SimulatorFeed(FeedOptions options, std::unique_ptr<DatagramSource> source, std::ostream& warnings);

    // Saves every datagram that arrives from now on.
    void record_to(std::unique_ptr<RecordingWriter> recorder) { recorder_ = std::move(recorder); }
    // Completes the recording, when there is one; throws FileWriteError naming it.
    void finish_recording() {
        if (recorder_) recorder_->close();
    }

    // Before a frame at feed time `now_ms`: takes what has arrived and sets
    // the variables. While `held` (the user paused the panel) the tick
    // counter stands still as in the simulator's own pause.
    void before_frame(std::int64_t now_ms, HostVariables& variables, bool held = false);

    // An event a gauge sent. The radio's tuning and the altimeter's setting
    // events change the cockpit's frequency and setting at once (and are sent
    // on to the simulator); others change nothing.
    void on_event(SentEvent event, std::int64_t now_ms, HostVariables& variables);

    // False before the first good datagram and after a second without one.
    bool has_data() const { return has_data_; }
    // What the panel shows over the gauges: "no data", or nothing.
    std::string status() const { return has_data_ ? std::string() : std::string("no data"); }
    // True once a recording has played to its end.
    bool finished() const { return source_->finished(); }

    std::int64_t tick_counter() const { return tick_counter_; }
    std::uint64_t good_datagrams() const { return good_; }
    const BadDatagramLog& bad_datagrams() const { return bad_; }
    const CockpitSettings& cockpit() const { return cockpit_; }
    const std::optional<SimulatorReading>& last_reading() const { return reading_; }
    // The datagrams sent to the simulator, for a look in tests and the trace.
    std::uint64_t sent_datagrams() const { return sent_; }

private:
    void take(const ArrivedDatagram& datagram);
    void adopt_simulator_settings(const SimulatorReading& reading, std::int64_t now_ms);
    void publish(HostVariables& variables) const;
    void send_settings(std::int64_t now_ms);

    FeedOptions options_;
    std::unique_ptr<DatagramSource> source_;
    std::ostream& warnings_;
    std::string name_;
    BadDatagramLog bad_;
    condor::CondorReader condor_;
    std::unique_ptr<RecordingWriter> recorder_;
    std::optional<UdpSocket> sender_;
    std::string simulator_host_ = "127.0.0.1";
    bool heard_from_sender_ = false;
    std::vector<ArrivedDatagram> arrived_;

    std::optional<SimulatorReading> reading_;
    std::optional<std::int64_t> last_good_ms_;
    // What the simulator reported last, to tell its own changes from repeats.
    std::optional<double> reported_setting_hpa_;
    std::optional<std::uint32_t> reported_com_bcd_;
    // The last knob turns: for a second after one the panel's value stands
    // against what the simulator still reports from before.
    std::optional<std::int64_t> setting_knob_ms_;
    std::optional<std::int64_t> com_knob_ms_;
    // Knob settings turned before the simulator's first report, still to go out.
    bool setting_unsent_ = false;
    bool com_unsent_ = false;
    std::optional<std::int64_t> lost_since_ms_;
    bool has_data_ = false;
    std::int64_t tick_counter_ = 0;
    std::uint64_t good_ = 0;
    std::uint64_t sent_ = 0;
    bool send_failed_ = false;
    CockpitSettings cockpit_;
};

}  // namespace bench::feeds
