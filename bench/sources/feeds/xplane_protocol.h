// X-Plane 11 and 12 over their UDP interface, both ways: the panel subscribes
// to the datarefs it needs with dataref subscription requests ("RREF"), reads
// X-Plane's answers (index and value pairs), renews the subscription while no
// answer comes (X-Plane restarted), cancels it when the panel ends, and sets
// the com radio and the altimeter setting with dataref write requests
// ("DREF"). The layout is X-Plane's "Sending Data to X-Plane" document:
//
//   request  "RREF\0", int32 frequency (per second, 0 cancels), int32 index, char[400] dataref
//   answer   "RREF" and one byte, then per dataref int32 index, float32 value
//   write    "DREF\0", float32 value, char[500] dataref
//
// all numbers little-endian, texts ended and padded with zero bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "bench/sources/feeds/field_reading.h"
#include "bench/sources/feeds/protocol.h"

namespace bench::feeds::xplane {

inline constexpr std::uint16_t default_port = 49000;   // X-Plane's UDP port for requests
inline constexpr std::int32_t answers_per_second = 20;  // the panel runs at 18 frames a second
// No answer for this long after a request: X-Plane restarted or started late; ask again.
inline constexpr std::int64_t renew_after_ms = 3000;

inline constexpr std::size_t request_bytes = 413;
inline constexpr std::size_t write_bytes = 509;
inline constexpr std::size_t dataref_chars = 400;
inline constexpr std::size_t write_dataref_chars = 500;

// A dataref the panel subscribes to: its index in the requests is its place in datarefs().
struct Dataref {
    std::string_view path;
    NumberField number;   // its bounds in X-Plane's unit
    bool required;        // no reading before it has a value
};
std::span<const Dataref> datarefs();

inline constexpr std::string_view com_frequency_dataref = "sim/cockpit2/radios/actuators/com1_frequency_hz_833";
inline constexpr std::string_view barometer_dataref = "sim/cockpit2/gauges/actuators/barometer_setting_in_hg_pilot";

std::string subscription_request(std::int32_t frequency_per_s, std::int32_t index, std::string_view dataref);
std::string write_request(std::string_view dataref, float value);

// An answer as X-Plane sends it: the header and (index, value) pairs.
std::string answer(std::span<const std::pair<std::int32_t, float>> values);

// What a request or write says, for the stand-in X-Plane of the tests and messages.
struct Request {
    std::string kind;     // "RREF" or "DREF"
    std::int32_t frequency_per_s = 0;
    std::int32_t index = 0;
    float value = 0.0F;
    std::string dataref;
};
std::optional<Request> read_request(std::string_view datagram);

extern const ProtocolDescriptor descriptor;

}  // namespace bench::feeds::xplane
