// The simulator feed; see simulator_feed.h.
#include "bench/sources/feeds/simulator_feed.h"

#include "bench/sources/feeds/text_lines.h"
#include "contract/com_frequency.h"

namespace bench::feeds {

// Turns arriving datagrams into the frame's report and sends the knobs' settings back. In step()
// each datagram is recorded, checked against the followed sender, cut into lines if the protocol
// reads lines, and read; a good reading replaces reading_, which the report is then built from.
// Knob turns come in through on_events(), and whatever is sent goes through send(). The options'
// protocol must not be null, and a writer is made only when there is a way back and the protocol
// has one.
SimulatorFeed::SimulatorFeed(FeedOptions options, std::unique_ptr<DatagramSource> source, std::ostream& warnings)
    : options_(options),
      source_(std::move(source)),
      warnings_(warnings),
      name_(options.protocol->name),
      reader_(options.protocol->make_reader()),
      writer_(options.way_back && options.protocol->make_writer ? options.protocol->make_writer() : nullptr),
      bad_(warnings, name_),
      health_(warnings, name_) {}

SimulatorFeed::~SimulatorFeed() {
    try {
        finish();
    } catch (const std::exception&) {
        // A session that ends on an error says nothing more about its recording.
    }
}

void SimulatorFeed::finish() {
    if (finished_) return;
    // Set before the work, so that if closing the recording throws, the destructor's own call
    // returns at once instead of sending the farewell a second time.
    finished_ = true;
    if (writer_) send(writer_->farewell());
    if (recorder_) recorder_->close();
}

void SimulatorFeed::step(std::int64_t now_ms, bool held) {
    arrived_.clear();
    source_->collect(now_ms, max_datagrams_per_frame, arrived_);
    for (const ArrivedDatagram& datagram : arrived_) {
        // Recorded before the sender check, so the recording also holds the datagrams that the
        // feed goes on to skip.
        if (recorder_) recorder_->add(datagram.arrival_ms, datagram.bytes, datagram.sender);
        if (datagram.sender && !first_sender_.admits(*datagram.sender, datagram.arrival_ms)) {
            bad_.note_other_sender(*datagram.sender, *first_sender_.followed(), datagram.arrival_ms);
            continue;
        }
        take(datagram);
    }
    bad_.note_system_drops(source_->dropped_by_system(), now_ms);
    bad_.tick(now_ms);
    if (recorder_) recorder_->end_frame(now_ms, held);

    health_.update(now_ms);
    // Follows health_.update(), so a link just judged silent stops the count in this same frame.
    // Dereferencing reading_ relies on take_unit() storing the reading before it tells health_ of
    // it.
    if (health_.has_data() && !reading_->aircraft.paused && !held) ++tick_counter_;

    if (writer_) send(writer_->keep_link(now_ms, health_.last_good_ms()));
    // Sends what the knobs set before the first reading, now that there is one.
    if (knobs_.unsent() && reading_) send_settings();
    if (reading_) {
        // What the simulator tells, and no more: the trace's columns of a
        // flight's inner workings (its phase, its true total-energy climb) stay empty.
        report_.state = reading_->aircraft;
        report_.details = reading_->details;
        // Written after the state is copied, as the copy would overwrite it with the reading's own
        // tick.
        report_.state.tick = tick_counter_;
        report_.cockpit = knobs_.cockpit();
    }
}

void SimulatorFeed::take(const ArrivedDatagram& datagram) {
    if (!options_.protocol->reads_lines) {
        take_unit(datagram.bytes, datagram);
        return;
    }
    std::string_view rest = datagram.bytes;
    while (!rest.empty()) {
        // take_line() takes the line off the front of rest, which is what ends the loop; empty
        // lines never reach the reader.
        const std::string_view line = take_line(rest);
        if (!line.empty()) take_unit(line, datagram);
    }
}

void SimulatorFeed::take_unit(std::string_view unit, const ArrivedDatagram& datagram) {
    ReadResult read = reader_->read(unit, datagram.arrival_ms);
    if (auto* fault = std::get_if<DatagramFault>(&read)) {
        bad_.note(*fault, datagram.arrival_ms);
        return;
    }
    // Counts units, not datagrams, for a protocol of lines: one datagram with three good sentences
    // adds 3. A faulty unit returns above and leaves the last good reading in place.
    ++good_;
    reading_ = std::move(std::get<SimulatorReading>(read));
    health_.heard(datagram.arrival_ms, datagram.sender ? std::optional<std::string>(datagram.sender->address) : std::nullopt);
    knobs_.adopt(*reading_, datagram.arrival_ms);
}

void SimulatorFeed::on_events(std::span<const SentEvent> events, const CockpitState& cockpit, std::int64_t now_ms) {
    // Before the simulator's first report the panel knows none of its
    // settings; what the knobs set then goes out with the first report's other.
    if (!knobs_.turned(events, cockpit, now_ms, takes_settings() && !reading_)) return;
    if (takes_settings() && reading_) send_settings();
}

void SimulatorFeed::record_input(std::span<const loop::PanelInput> input) {
    if (!recorder_) return;
    for (const loop::PanelInput& made : input) recorder_->add_input(made);
}

void SimulatorFeed::send_settings() {
    // Marked as sent even without a writer: a replayed recording sends nothing, yet its knobs must
    // be reconciled as they were when the simulator was taking the settings.
    knobs_.sent();
    if (!writer_) return;
    const CockpitState& cockpit = knobs_.cockpit();
    send(writer_->settings(contract::com_frequency_mhz(cockpit.com_frequency_bcd), cockpit.pressure_setting_hpa));
}

void SimulatorFeed::send(const std::vector<std::string>& datagrams) {
    if (datagrams.empty() || !options_.way_back) return;
    Endpoint destination = *options_.way_back;
    // Only the address follows the sender heard; the port stays the one of way_back, since a
    // simulator may send from a different port than it listens on.
    if (first_sender_.followed()) destination.address = first_sender_.followed()->address;
    for (const std::string& datagram : datagrams) {
        if (const std::optional<std::string> refused = source_->send_to(destination, datagram)) {
            // One warning for a run of failures: the flag is cleared by the next datagram that
            // goes out. A refusal also gives up the rest of this batch.
            if (!send_failed_) {
                warnings_ << name_ << ": cannot send to " << destination.address << ":" << destination.port << ": " << *refused << '\n';
            }
            send_failed_ = true;
            return;
        }
        send_failed_ = false;
        ++sent_;
    }
}

std::string SimulatorFeed::status() const {
    if (!health_.has_data()) return "no data";
    return reading_ ? reading_->lacking : std::string();
}

}  // namespace bench::feeds
