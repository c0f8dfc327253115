// An endpoint's address and port as the IPv4 endpoint Asio's sockets take,
// for the feeds' datagram and stream sockets alike.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ip/udp.hpp>

#include "bench/sources/feeds/udp_socket.h"

namespace bench::feeds {

// The first IPv4 address `endpoint.address` names (a dotted address or a
// host name), with its port. Throws FeedError naming the address when it
// names none.
boost::asio::ip::udp::endpoint udp_endpoint(boost::asio::io_context& context, const Endpoint& endpoint);
boost::asio::ip::tcp::endpoint tcp_endpoint(boost::asio::io_context& context, const Endpoint& endpoint);

}  // namespace bench::feeds
