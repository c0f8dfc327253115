// Reading one numeric field of a simulator's text datagram: the whole field a
// decimal number, finite, and within what any simulator sends for it.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "bench/sources/feeds/datagram_fault.h"

namespace bench::feeds {

// A numeric field of a protocol, with the bounds beyond which a value is no
// reading of a flying (or parked) aircraft but a broken datagram.
struct NumberField {
    std::string_view name;     // "vertical speed"
    std::string_view unit;     // "ft/s"
    double min;
    double max;
};

// The value of `text` as `field`; `where` names the field's place in the
// datagram ("field 2", "key vario") for the fault. Blanks around the number
// are allowed; anything else in the field is a fault.
std::variant<double, DatagramFault> read_number(std::string_view text, const NumberField& field, std::string_view where);

// `text` quoted for a message: at most `max_chars` characters, control and
// non-ASCII bytes as \xHH.
std::string quoted_excerpt(std::string_view text, std::size_t max_chars = 24);

}  // namespace bench::feeds
