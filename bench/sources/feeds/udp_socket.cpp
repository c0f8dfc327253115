// The UDP socket; see udp_socket.h.
#include "bench/sources/feeds/udp_socket.h"

#include <arpa/inet.h>
#include <array>
#include <linux/sock_diag.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

#include "bench/sources/feeds/ipv4_address.h"

namespace bench::feeds {
namespace {

constexpr std::size_t largest_udp_payload = 65535;

std::string system_reason(int error) { return std::strerror(error); }

sockaddr_in resolve(const Endpoint& endpoint) { return ipv4_address(endpoint, SOCK_DGRAM); }

// The system doubles what it is asked for (for its bookkeeping) and caps it at
// net.core.rmem_max; a privileged process may go beyond the cap.
void enlarge_receive_buffer(int descriptor) {
    const int wanted = static_cast<int>(wanted_receive_buffer_bytes / 2);
    ::setsockopt(descriptor, SOL_SOCKET, SO_RCVBUF, &wanted, sizeof wanted);
    int given = 0;
    socklen_t length = sizeof given;
    if (::getsockopt(descriptor, SOL_SOCKET, SO_RCVBUF, &given, &length) == 0 && given < 2 * wanted) {
        ::setsockopt(descriptor, SOL_SOCKET, SO_RCVBUFFORCE, &wanted, sizeof wanted);
    }
}

int open_datagram_socket() {
    const int descriptor = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descriptor < 0) throw FeedError("cannot open a UDP socket: " + system_reason(errno));
    return descriptor;
}

}  // namespace

UdpSocket::UdpSocket(int descriptor) : descriptor_(descriptor), buffer_(largest_udp_payload) {}

UdpSocket UdpSocket::bound(const Endpoint& local) {
    const sockaddr_in address = resolve(local);
    UdpSocket socket(open_datagram_socket());
    enlarge_receive_buffer(socket.descriptor_);
    if (::bind(socket.descriptor_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        throw FeedError("cannot listen on " + local.address + ":" + std::to_string(local.port) + ": " + system_reason(errno));
    }
    return socket;
}

UdpSocket UdpSocket::unbound() { return UdpSocket(open_datagram_socket()); }

UdpSocket::UdpSocket(UdpSocket&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), buffer_(std::move(other.buffer_)) {}

UdpSocket& UdpSocket::operator=(UdpSocket&& other) noexcept {
    if (this != &other) {
        if (descriptor_ >= 0) ::close(descriptor_);
        descriptor_ = std::exchange(other.descriptor_, -1);
        buffer_ = std::move(other.buffer_);
    }
    return *this;
}

UdpSocket::~UdpSocket() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

std::uint16_t UdpSocket::local_port() const {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    if (::getsockname(descriptor_, reinterpret_cast<sockaddr*>(&address), &length) != 0) return 0;
    return ntohs(address.sin_port);
}

std::size_t UdpSocket::receive_buffer_bytes() const {
    int given = 0;
    socklen_t length = sizeof given;
    if (::getsockopt(descriptor_, SOL_SOCKET, SO_RCVBUF, &given, &length) != 0 || given < 0) return 0;
    return static_cast<std::size_t>(given);
}

std::uint64_t UdpSocket::dropped_by_system() const {
    std::array<std::uint32_t, SK_MEMINFO_VARS> memory{};
    socklen_t length = sizeof memory;
    if (::getsockopt(descriptor_, SOL_SOCKET, SO_MEMINFO, memory.data(), &length) != 0 || length <= SK_MEMINFO_DROPS * sizeof(std::uint32_t)) {
        return 0;
    }
    return memory[SK_MEMINFO_DROPS];
}

std::optional<ReceivedDatagram> UdpSocket::receive() {
    sockaddr_in sender{};
    socklen_t sender_length = sizeof sender;
    while (true) {
        const ssize_t received = ::recvfrom(descriptor_, buffer_.data(), buffer_.size(), 0, reinterpret_cast<sockaddr*>(&sender),
                                            &sender_length);
        if (received >= 0) {
            char text[INET_ADDRSTRLEN] = {};
            ::inet_ntop(AF_INET, &sender.sin_addr, text, sizeof text);
            return ReceivedDatagram{std::string(buffer_.data(), static_cast<std::size_t>(received)), Endpoint{text, ntohs(sender.sin_port)}};
        }
        // A refused earlier send reports itself here on some systems; it is no datagram.
        if (errno == EINTR || errno == ECONNREFUSED) continue;
        return std::nullopt;
    }
}

std::optional<std::string> UdpSocket::send_to(const Endpoint& destination, std::string_view bytes) {
    sockaddr_in address{};
    try {
        address = resolve(destination);
    } catch (const FeedError& error) {
        return std::string(error.what());
    }
    const ssize_t sent = ::sendto(descriptor_, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    if (sent < 0) return system_reason(errno);
    return std::nullopt;
}

}  // namespace bench::feeds
