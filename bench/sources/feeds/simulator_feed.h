// A simulator feeding the panel, whichever its protocol: each frame it takes
// the datagrams that arrived (from the first sender only), reads them with
// the protocol's reader, keeps the last good reading and reports the aircraft
// from it, with the cockpit's settings as the knob reconciler judges them
// against the simulator's; the radio's and altimeter's knob events go on,
// where the protocol has a writer, to the simulator's own radio and altimeter. Link health, recording, knob reconciliation and the warnings
// about skipped datagrams are collaborators every protocol shares.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <span>

#include "bench/core/aircraft_state.h"
#include "bench/core/cockpit_state.h"
#include "bench/core/sent_event.h"
#include "bench/sources/feeds/bad_datagram_log.h"
#include "bench/sources/feeds/datagram_source.h"
#include "bench/sources/feeds/feed_recording.h"
#include "bench/sources/feeds/first_sender.h"
#include "bench/sources/feeds/knob_reconciler.h"
#include "bench/sources/feeds/link_health.h"
#include "bench/sources/feeds/protocol.h"
#include "bench/sources/feeds/simulator_reading.h"

namespace bench::feeds {

// A flood is taken in portions: this many datagrams a frame at most.
inline constexpr std::size_t max_datagrams_per_frame = 4096;

struct FeedOptions {
    const ProtocolDescriptor* protocol = nullptr;
    // Where the simulator takes what the panel sends (the knobs' settings,
    // X-Plane's subscription); its address becomes the followed sender's
    // once one is heard. None: the knobs act on the panel alone.
    std::optional<Endpoint> way_back;
    // The recording of a feed that had a way back: the knobs are reconciled
    // as the simulator took their settings, though nothing is sent.
    bool replays_way_back = false;
};

class SimulatorFeed {
public:
    SimulatorFeed(FeedOptions options, std::unique_ptr<DatagramSource> source, std::ostream& warnings);
    SimulatorFeed(const SimulatorFeed&) = delete;
    SimulatorFeed& operator=(const SimulatorFeed&) = delete;
    ~SimulatorFeed();

    // Saves every datagram that arrives from now on, with its sender, and the end of every frame.
    void record_to(std::unique_ptr<RecordingWriter> recorder) { recorder_ = std::move(recorder); }
    // The user's input in the frame about to be stepped, for the recording.
    void record_input(std::span<const loop::PanelInput> input);
    // When the panel ends: tells the simulator (X-Plane's subscription
    // cancelled) and completes the recording; throws FileWriteError naming it.
    void finish();

    // Before a frame at feed time `now_ms`: takes what has arrived and makes
    // the frame's report (report()). While `held` (the user paused the panel)
    // the tick counter stands still as in the simulator's own pause.
    void step(std::int64_t now_ms, bool held = false);

    // The aircraft of the last good reading with the feed's tick counter, and
    // the cockpit the knob reconciler decides; null before the first reading.
    const AircraftReport* report() const { return reading_ ? &report_ : nullptr; }

    // The events the gauges sent in a frame at `now_ms` and the panel's
    // cockpit after them: a turn of the radio's tuning or the altimeter's
    // setting is sent on to the simulator; other events change nothing.
    void on_events(std::span<const SentEvent> events, const CockpitState& cockpit, std::int64_t now_ms);

    // False before the first good datagram and after a second without one.
    bool has_data() const { return health_.has_data(); }
    // What the panel shows over the gauges: "no data", what the source cannot tell, or nothing.
    std::string status() const;
    // True once a recording or file has played to its end.
    bool finished() const { return source_->finished(); }

    const ProtocolDescriptor& protocol() const { return *options_.protocol; }
    std::int64_t tick_counter() const { return tick_counter_; }
    std::uint64_t good_datagrams() const { return good_; }
    const BadDatagramLog& bad_datagrams() const { return bad_; }
    const CockpitState& cockpit() const { return knobs_.cockpit(); }
    const std::optional<SimulatorReading>& last_reading() const { return reading_; }
    // The datagrams sent to the simulator, for a look in tests and the trace.
    std::uint64_t sent_datagrams() const { return sent_; }

private:
    void take(const ArrivedDatagram& datagram);
    void take_unit(std::string_view unit, const ArrivedDatagram& datagram);
    void send_settings();
    bool takes_settings() const { return options_.way_back.has_value() || options_.replays_way_back; }
    void send(const std::vector<std::string>& datagrams);

    FeedOptions options_;
    std::unique_ptr<DatagramSource> source_;
    std::ostream& warnings_;
    std::string name_;
    std::unique_ptr<ProtocolReader> reader_;
    std::unique_ptr<ProtocolWriter> writer_;   // only with a way back
    BadDatagramLog bad_;
    LinkHealth health_;
    FirstSender first_sender_;
    KnobReconciler knobs_;
    std::unique_ptr<RecordingWriter> recorder_;
    std::vector<ArrivedDatagram> arrived_;

    std::optional<SimulatorReading> reading_;
    AircraftReport report_;
    std::int64_t tick_counter_ = 0;
    std::uint64_t good_ = 0;
    std::uint64_t sent_ = 0;
    bool send_failed_ = false;
    bool finished_ = false;
};

}  // namespace bench::feeds
