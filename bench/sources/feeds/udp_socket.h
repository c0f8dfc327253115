// A UDP socket over IPv4 (Boost.Asio's, kept out of this header): bound to a
// listening address for a simulator's datagrams, or unbound for sending.
// Receiving never blocks.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace bench::feeds {

// A socket that cannot be opened or an address that does not resolve; the
// message names the address and the system's reason.
struct FeedError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Endpoint {
    std::string address;   // "127.0.0.1", a host name, "0.0.0.0" for every interface
    std::uint16_t port = 0;
    bool operator==(const Endpoint&) const = default;
};

// "127.0.0.1:5500", as the feeds' messages name an address.
inline std::string endpoint_text(const Endpoint& endpoint) { return endpoint.address + ":" + std::to_string(endpoint.port); }

struct ReceivedDatagram {
    std::string bytes;
    Endpoint sender;
};

// A listening socket's receive buffer holds a second of the busiest
// simulator's datagrams: Condor sends as often as every millisecond, and the
// system charges each small datagram about 2 KB of buffer (the bytes and its
// bookkeeping).
inline constexpr std::size_t busiest_datagrams_per_s = 1000;
inline constexpr std::size_t buffer_bytes_per_datagram = 2048;
inline constexpr std::size_t wanted_receive_buffer_bytes = busiest_datagrams_per_s * buffer_bytes_per_datagram;

class UdpSocket {
public:
    // Listens on `local` (port 0: a free port the system picks), with a
    // receive buffer as large as wanted_receive_buffer_bytes when the system allows it.
    static UdpSocket bound(const Endpoint& local);
    // Only sends; the system picks the local port at the first send.
    static UdpSocket unbound();

    UdpSocket(UdpSocket&& other) noexcept;
    UdpSocket& operator=(UdpSocket&& other) noexcept;
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;
    ~UdpSocket();

    std::uint16_t local_port() const;
    // What the system gives the socket for datagrams waiting to be read, bytes.
    std::size_t receive_buffer_bytes() const;
    // How many datagrams the system dropped on this socket since it opened
    // (its receive buffer full), from the socket's statistics.
    std::uint64_t dropped_by_system() const;

    // The next waiting datagram, or none.
    std::optional<ReceivedDatagram> receive();

    // Sends one datagram; an empty result, or why the system refused it.
    std::optional<std::string> send_to(const Endpoint& destination, std::string_view bytes);

private:
    struct Network;
    explicit UdpSocket(std::unique_ptr<Network> network);
    std::unique_ptr<Network> network_;
};

}  // namespace bench::feeds
