// A simulator's protocol as the feeds know it: a descriptor (its names, its
// default port, how its data travel), the reader that turns one datagram or
// line into a reading or a named fault, and the optional writer that sends
// the panel's knob settings back. The registry lists every protocol; nothing
// else in the feeds asks which protocol it is.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "bench/sources/feeds/datagram_fault.h"
#include "bench/sources/feeds/simulator_reading.h"

namespace bench::feeds {

using ReadResult = std::variant<SimulatorReading, DatagramFault>;

// Reads a protocol's datagrams (or lines) in arrival order; it may keep what
// earlier ones said (Condor's clock for the pause, NMEA's sentences that each
// carry part of the state).
class ProtocolReader {
public:
    virtual ~ProtocolReader() = default;
    virtual ReadResult read(std::string_view datagram, std::int64_t arrival_ms) = 0;
};

// What the panel sends its simulator. Every call returns the datagrams to
// send now, none when there is nothing to say.
class ProtocolWriter {
public:
    virtual ~ProtocolWriter() = default;
    // Each frame: what keeps the link up (X-Plane's subscription, renewed
    // while no answer comes). `last_heard_ms` is the last good datagram's arrival.
    virtual std::vector<std::string> keep_link(std::int64_t now_ms, std::optional<std::int64_t> last_heard_ms) {
        (void)now_ms;
        (void)last_heard_ms;
        return {};
    }
    // The cockpit's com frequency and altimeter setting, to set in the simulator.
    virtual std::vector<std::string> settings(double com_frequency_mhz, double pressure_setting_hpa) = 0;
    // When the panel ends: what ends the link (X-Plane's subscription cancelled).
    virtual std::vector<std::string> farewell() { return {}; }
};

// How a protocol's data come.
// A simulator that listens for the knobs' settings (udp_listen with a writer)
// does so on the feed's port + 1 unless --send-port says otherwise.
enum class Transport {
    udp_listen,      // the simulator sends datagrams to the panel's port (PORT: the panel's)
    udp_subscribe,   // the panel asks the simulator, which answers to where the request came from ([HOST:]PORT: the simulator's)
    tcp_connect,     // the panel connects to a server of lines ([HOST:]PORT: the server's)
    timed_file,      // a file of lines, played at the pace of the times they carry (FILE)
};

struct ProtocolDescriptor {
    std::string_view name;           // for --feed and in recordings: "flightgear"
    std::string_view display_name;   // the name users know: "FlightGear"
    std::string_view summary;        // one line for --feed help
    Transport transport = Transport::udp_listen;
    std::uint16_t default_port = 0;  // none for a file
    // Datagrams or a stream holding several lines, each read on its own (NMEA's sentences).
    bool reads_lines = false;
    // The longest line the protocol sends: a stream's or file's longer line
    // is cut here, and its reader refuses it as oversized.
    std::size_t max_line_bytes = 0;
    std::unique_ptr<ProtocolReader> (*make_reader)() = nullptr;
    // Null when the simulator takes nothing back.
    std::unique_ptr<ProtocolWriter> (*make_writer)() = nullptr;
    // For a timed file: the time of day a line carries, ms since midnight, none when it carries none.
    std::optional<std::int64_t> (*line_time_ms)(std::string_view line) = nullptr;
};

}  // namespace bench::feeds
