// FlightGear's generic protocol as the glider panel's two protocol files
// define it (feeds/flightgear/glider-panel-out.xml and -in.xml): reading the
// datagrams FlightGear sends, and writing the ones it receives.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "bench/sources/feeds/datagram_fault.h"
#include "bench/sources/feeds/field_reading.h"
#include "bench/sources/feeds/protocol.h"
#include "bench/sources/feeds/simulator_reading.h"

namespace bench::feeds::flightgear {

inline constexpr std::string_view protocol_tag = "glider-panel-1";
inline constexpr std::uint16_t default_output_port = 5501;   // FlightGear sends here; the panel listens
inline constexpr std::uint16_t default_input_port = 5502;    // the panel sends here; FlightGear listens

// One numeric field of the output protocol: the property it carries and its bounds.
struct OutputField {
    std::string_view property;
    NumberField number;
};

// The numeric fields after the tag, in datagram order, as the output protocol
// file lists its chunks.
std::span<const OutputField> output_fields();

// The longest datagram the output protocol makes, with room to spare.
inline constexpr std::size_t max_datagram_bytes = 512;

// The reading of one datagram, or why it is no datagram of the output protocol.
std::variant<SimulatorReading, DatagramFault> read_output_datagram(std::string_view datagram);

// The input protocol's datagram that sets FlightGear's com frequency and
// altimeter setting: "123.450,1013.25\n".
std::string input_datagram(double com_frequency_mhz, double pressure_setting_hpa);

// The properties of the input protocol's chunks, in order.
std::span<const std::string_view> input_properties();

// FlightGear in the registry: listens on 5501, sends the knobs' settings to 5502.
extern const ProtocolDescriptor descriptor;

}  // namespace bench::feeds::flightgear
