// NMEA 0183 sentences as glide computers, flight recorders and the bridges
// of simulators without a protocol of their own exchange them: the panel
// reads $PGRMZ (barometric altitude), $LXWP0 (airspeed, barometric altitude,
// vario), $POV (OpenVario: pressure, total-energy vario, airspeed,
// temperature) and $xxRMC / $xxGGA (ground speed, fix, time). Each sentence
// must carry a right checksum. A sentence tells part of the state; the reader
// keeps what the others said for a while and says what none of them tells
// (or no longer tells). NMEA takes nothing back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "bench/sources/feeds/protocol.h"

namespace bench::feeds::nmea {

inline constexpr std::uint16_t default_port = 10110;      // NMEA 0183 over IP, UDP and TCP
inline constexpr std::size_t max_sentence_bytes = 200;    // NMEA allows 82; makers' own sentences run longer
// A value no sentence has told again for this long is gone, as if never told:
// long enough for two lost sentences of a source that sends once a second.
inline constexpr std::int64_t value_lifetime_ms = 3000;

// `body` (what lies between '$' and '*') as a sentence with its checksum and line end.
std::string sentence(std::string_view body);

// The UTC time of day of an RMC or GGA sentence, ms since midnight.
std::optional<std::int64_t> sentence_time_ms(std::string_view line);

// NMEA over UDP (the panel listens), over TCP (the panel connects) and from a file.
extern const ProtocolDescriptor udp_descriptor;
extern const ProtocolDescriptor tcp_descriptor;
extern const ProtocolDescriptor file_descriptor;

}  // namespace bench::feeds::nmea
