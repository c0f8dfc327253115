// The list of protocols; see protocol_registry.h.
#include "bench/sources/feeds/protocol_registry.h"

#include <array>

#include "bench/sources/feeds/condor_protocol.h"
#include "bench/sources/feeds/flightgear_protocol.h"
#include "bench/sources/feeds/nmea_protocol.h"
#include "bench/sources/feeds/xplane_protocol.h"

namespace bench::feeds {
namespace {

// Walks one fixed array of descriptor pointers to find a protocol by name and to build the texts
// users read. The array's order is therefore the order of the help and of messages, and the first
// entry wins if two share a name. The size is written out: a seventh entry needs the 6 raised, and
// raising it without an entry leaves a null pointer that the loops dereference.
const std::array<const ProtocolDescriptor*, 6> all{{
    &flightgear::descriptor,
    &condor::descriptor,
    &xplane::descriptor,
    &nmea::udp_descriptor,
    &nmea::tcp_descriptor,
    &nmea::file_descriptor,
}};

std::string feed_form(const ProtocolDescriptor& protocol) {
    const std::string name(protocol.name);
    switch (protocol.transport) {
        case Transport::udp_listen: return name + "[:PORT]";
        case Transport::udp_subscribe:
        case Transport::tcp_connect: return name + "[:[HOST:]PORT]";
        case Transport::timed_file: return name + ":FILE";
    }
    return name;
}

}  // namespace

std::span<const ProtocolDescriptor* const> protocols() { return all; }

const ProtocolDescriptor* protocol_named(std::string_view name) {
    for (const ProtocolDescriptor* protocol : all) {
        if (protocol->name == name) return protocol;
    }
    return nullptr;
}

std::string protocol_names() {
    std::string names;
    for (const ProtocolDescriptor* protocol : all) names += (names.empty() ? "" : ", ") + std::string(protocol->name);
    return names;
}

std::string protocols_help() {
    std::string help = "Feeds (--feed):\n";
    for (const ProtocolDescriptor* protocol : all) {
        std::string line = "  " + feed_form(*protocol);
        // Pads to 28 columns, or to two spaces past a longer form: "  flightgear[:PORT]" has 19
        // characters and gets 9 spaces.
        line.resize(std::max<std::size_t>(line.size() + 2, 28), ' ');
        line += std::string(protocol->summary);
        if (protocol->default_port != 0) line += " (port " + std::to_string(protocol->default_port) + ")";
        help += line + "\n";
    }
    // Not an entry of the array, so its spaces are set by hand to line up with the 28 above.
    help += "  file:FILE                 a feed recording (--record), played at its own pace\n";
    return help;
}

}  // namespace bench::feeds
