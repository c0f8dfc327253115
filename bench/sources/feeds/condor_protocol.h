// The Condor soaring simulator's UDP output: one datagram of "key=value"
// lines (airspeed=31.2, altitude=1204.5, vario=1.35, ...), read into the
// panel's terms. Condor's units: airspeed, vario and speeds in m/s, altitude
// in metres (Condor's altimeter reading; set Condor's units to metric),
// radiofrequency in MHz, time in decimal hours of the in-game clock. Keys the
// panel does not use are skipped unread.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

#include "bench/sources/feeds/datagram_fault.h"
#include "bench/sources/feeds/protocol.h"
#include "bench/sources/feeds/simulator_reading.h"

namespace bench::feeds::condor {

inline constexpr std::uint16_t default_port = 55278;   // Condor's UDP.ini default
inline constexpr std::size_t max_datagram_bytes = 8192;

// The values of one datagram; `time_h` is none when the datagram has no time.
struct CondorValues {
    SimulatorReading reading;
    std::optional<double> time_h;
};

// One datagram, without what only a sequence of datagrams tells (the pause).
std::variant<CondorValues, DatagramFault> read_datagram(std::string_view datagram);

// Condor sends no pause flag: the simulation stands still while its clock
// does. The reader takes the pause from the in-game time over arrivals.
class CondorReader final : public ProtocolReader {
public:
    ReadResult read(std::string_view datagram, std::int64_t arrival_ms) override;

private:
    std::optional<double> last_time_h_;
    std::int64_t time_changed_ms_ = 0;
};

// Condor (and Silent Wings, which sends Condor's format) in the registry: one way, port 55278.
extern const ProtocolDescriptor descriptor;

}  // namespace bench::feeds::condor
