// An endpoint's address and port as the IPv4 socket address the system takes,
// for the feeds' datagram and stream sockets alike.
#pragma once

#include <netinet/in.h>

#include "bench/sources/feeds/udp_socket.h"

namespace bench::feeds {

// `socket_type`: SOCK_DGRAM or SOCK_STREAM. Throws FeedError naming the
// address when it does not resolve to an IPv4 address.
sockaddr_in ipv4_address(const Endpoint& endpoint, int socket_type);

}  // namespace bench::feeds
