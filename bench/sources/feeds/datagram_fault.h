// Why a datagram from a simulator was not taken: what kind of fault, and the
// detail a user needs to find it ("field 3 (pressure altitude): 'abc' is not
// a number").
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace bench::feeds {

enum class FaultKind {
    oversized,        // longer than any datagram of the protocol
    truncated,        // cut off before its end
    foreign,          // another protocol's text, or no text at all
    field_count,      // more or fewer fields than the protocol has
    not_a_number,     // a field that does not read as a number
    not_finite,       // NaN or infinite
    out_of_range,     // a number no simulator sends for this field
    missing_field,    // a field the panel needs is absent
    checksum,         // a sentence whose checksum does not match it
};
inline constexpr std::size_t fault_kinds = 9;

std::string_view fault_kind_name(FaultKind kind);

struct DatagramFault {
    FaultKind kind;
    std::string detail;
};

// "field count: 11 fields, the protocol has 12"
std::string describe(const DatagramFault& fault);

}  // namespace bench::feeds
