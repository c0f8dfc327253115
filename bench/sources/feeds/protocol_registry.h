// Every protocol the feeds speak, in one list: adding a protocol is a file
// that defines its descriptor and one line in protocol_registry.cpp.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "bench/sources/feeds/protocol.h"

namespace bench::feeds {

std::span<const ProtocolDescriptor* const> protocols();

// The protocol `name` names, or null.
const ProtocolDescriptor* protocol_named(std::string_view name);

// "flightgear, condor, xplane, ...": for messages.
std::string protocol_names();

// What `--feed help` prints: each protocol, its default port and what it is.
std::string protocols_help();

}  // namespace bench::feeds
