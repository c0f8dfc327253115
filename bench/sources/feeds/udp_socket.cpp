// The UDP socket; see udp_socket.h.
#include "bench/sources/feeds/udp_socket.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/udp.hpp>

#include <utility>
#include <vector>

#include "bench/sources/feeds/ipv4_address.h"
#include "bench/sources/feeds/socket_system.h"

namespace bench::feeds {
namespace {

namespace asio = boost::asio;
using udp = asio::ip::udp;

// A UDP length field has 16 bits, so a buffer of this size takes the longest datagram whole and
// receive() has no cut-off tail to handle.
constexpr std::size_t largest_udp_payload = 65535;

}  // namespace

// The socket's own context: every read and send is a non-blocking call, so
// the context only carries the socket and never runs.
struct UdpSocket::Network {
    asio::io_context context;
    // Built from `context`, so it must stay declared after it: members are made in this order and
    // destroyed in reverse, and the socket has to go before its context.
    udp::socket socket{context};
    std::vector<char> buffer = std::vector<char>(largest_udp_payload);

    Network() {
        boost::system::error_code error;
        socket.open(udp::v4(), error);
        // Skipped when the open failed, so `error` still carries the first failure into the
        // message below.
        if (!error) socket.non_blocking(true, error);
        if (error) throw FeedError("cannot open a UDP socket: " + error.message());
        keep_from_child_programs(socket.native_handle());
    }
};

UdpSocket::UdpSocket(std::unique_ptr<Network> network) : network_(std::move(network)) {}

UdpSocket UdpSocket::bound(const Endpoint& local) {
    auto network = std::make_unique<Network>();
    const udp::endpoint address = udp_endpoint(network->context, local);
    // Done before the bind, so the larger buffer is in place when the first datagram can arrive.
    // The size asked for is 1000 * 2048 = 2,048,000 bytes.
    enlarge_receive_buffer(network->socket, wanted_receive_buffer_bytes);
    boost::system::error_code error;
    network->socket.bind(address, error);
    if (error) throw FeedError("cannot listen on " + endpoint_text(local) + ": " + error.message());
    return UdpSocket(std::move(network));
}

UdpSocket UdpSocket::unbound() { return UdpSocket(std::make_unique<Network>()); }

// Defaulted here, where Network is a complete type, since the unique_ptr must be able to delete
// it. A moved-from socket holds no Network and may only be destroyed or assigned to.
UdpSocket::UdpSocket(UdpSocket&& other) noexcept = default;
UdpSocket& UdpSocket::operator=(UdpSocket&& other) noexcept = default;
UdpSocket::~UdpSocket() = default;

std::uint16_t UdpSocket::local_port() const {
    boost::system::error_code error;
    const udp::endpoint local = network_->socket.local_endpoint(error);
    // 0 stands for a port the system could not tell.
    return error ? 0 : local.port();
}

// The `feeds::` is needed: inside the class the plain name finds this member, which takes no
// argument.
std::size_t UdpSocket::receive_buffer_bytes() const { return feeds::receive_buffer_bytes(network_->socket); }

std::uint64_t UdpSocket::dropped_by_system() const { return datagrams_dropped(network_->socket); }

std::optional<ReceivedDatagram> UdpSocket::receive() {
    udp::endpoint sender;
    while (true) {
        boost::system::error_code error;
        const std::size_t received = network_->socket.receive_from(asio::buffer(network_->buffer), sender, 0, error);
        if (!error) {
            return ReceivedDatagram{std::string(network_->buffer.data(), received), Endpoint{sender.address().to_string(), sender.port()}};
        }
        // A refused earlier send reports itself here on some systems (as a
        // reset connection on others); it is no datagram.
        if (error == asio::error::interrupted || error == asio::error::connection_refused ||
            error == asio::error::connection_reset) {
            continue;
        }
        // An empty queue reports would_block on this non-blocking socket and ends here; other
        // errors give the same empty result.
        return std::nullopt;
    }
}

// The destination is resolved anew at each call, and a failure to resolve comes back as text like
// a refused send, so callers have one kind of failure to handle.
std::optional<std::string> UdpSocket::send_to(const Endpoint& destination, std::string_view bytes) {
    udp::endpoint address;
    try {
        address = udp_endpoint(network_->context, destination);
    } catch (const FeedError& error) {
        return std::string(error.what());
    }
    boost::system::error_code error;
    network_->socket.send_to(asio::buffer(bytes.data(), bytes.size()), address, 0, error);
    if (error) return error.message();
    return std::nullopt;
}

}  // namespace bench::feeds
