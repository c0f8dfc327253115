// What the feeds' sockets take from the system beyond what Boost.Asio says
// the same way everywhere: the receive buffer as the system counts it and its
// privileged enlargement, the datagrams the system dropped, and keeping the
// sockets out of programs the panel starts. The rest of the feeds' network
// code is Asio's.
#pragma once

#include <boost/asio/ip/udp.hpp>

#include <cstddef>
#include <cstdint>

namespace bench::feeds {

// A socket's handle for the system (a descriptor, or Winsock's SOCKET), the
// same type for UDP and TCP sockets: what Asio's native_handle() gives or
// converts to.
using NativeSocket = boost::asio::detail::socket_type;

// Asks for a receive buffer of `wanted_bytes` as the system counts it (Linux
// counts its bookkeeping too, doubling what it is asked for, and caps it at
// net.core.rmem_max unless the process is privileged). Never fails: the
// socket keeps what the system gives.
void enlarge_receive_buffer(boost::asio::ip::udp::socket& socket, std::size_t wanted_bytes);

// What the system gives the socket for datagrams waiting to be read, bytes
// as the system counts them (0 when it does not say).
std::size_t receive_buffer_bytes(boost::asio::ip::udp::socket& socket);

// How many datagrams the system dropped on the socket since it opened (its
// receive buffer full); 0 on systems that do not count them.
std::uint64_t datagrams_dropped(boost::asio::ip::udp::socket& socket);

// The socket is closed in any program the panel starts.
void keep_from_child_programs(NativeSocket socket);

}  // namespace bench::feeds
