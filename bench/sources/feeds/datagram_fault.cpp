// Names and descriptions of datagram faults.
#include "bench/sources/feeds/datagram_fault.h"

namespace bench::feeds {

// Puts a fault into words for messages: the name of its kind, followed by the detail when there is
// one.
std::string_view fault_kind_name(FaultKind kind) {
    switch (kind) {
        case FaultKind::oversized: return "oversized";
        case FaultKind::truncated: return "truncated";
        case FaultKind::foreign: return "not this protocol";
        case FaultKind::field_count: return "field count";
        case FaultKind::not_a_number: return "not a number";
        case FaultKind::not_finite: return "not finite";
        case FaultKind::out_of_range: return "out of range";
        case FaultKind::missing_field: return "missing field";
        case FaultKind::checksum: return "wrong checksum";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so compilers can
    // warn when a new kind is left without a name.
    return "unknown";
}

std::string describe(const DatagramFault& fault) {
    std::string text(fault_kind_name(fault.kind));
    if (!fault.detail.empty()) text += ": " + fault.detail;
    return text;
}

}  // namespace bench::feeds
