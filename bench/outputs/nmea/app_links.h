// The connections to glide computer apps: a TCP server that several apps
// join (the port these apps try is 4353) and a UDP sender to one app (often
// 10110), each carrying the panel's sentences out and the apps' lines in.
// Nothing here ever waits: sockets are non-blocking, every client's queue
// is bounded (a client that never reads is let go), lines are bounded (a
// longer one is skipped), and so is the number of clients.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bench::nmea {

inline constexpr std::uint16_t default_tcp_port = 4353;
inline constexpr std::size_t max_app_line_bytes = 200;        // NMEA's 82, with room for makers' sentences
inline constexpr std::size_t max_clients = 16;
inline constexpr std::size_t max_queued_bytes = 64 * 1024;    // about 20 s of sentences
inline constexpr std::size_t max_read_bytes_per_frame = 16 * 1024;

// What went wrong with the apps, counted over a session.
struct LinkCounts {
    std::uint64_t clients_joined = 0;
    std::uint64_t clients_refused = 0;      // beyond max_clients
    std::uint64_t clients_let_go = 0;       // never read what was sent: their queue overflowed
    std::uint64_t lines_too_long = 0;
    std::uint64_t bytes_sent = 0;
};

// Where: "tcp:[ADDRESS:]PORT" or "udp:HOST:PORT".
struct AppAddress {
    bool tcp = true;
    std::string host;    // TCP: the address listened on, empty for the default; UDP: the app's host
    std::uint16_t port = 0;
};
// Throws std::invalid_argument with a message for the user.
AppAddress parse_app_address(std::string_view text);

class AppLink {
public:
    virtual ~AppLink() = default;
    // Sends `sentences` to every app; takes the lines the apps sent since
    // the last call (line ends removed) into `lines`. `joined` is set when an
    // app joined since the last call.
    virtual void exchange(std::string_view sentences, std::vector<std::string>& lines, bool& joined) = 0;
    // Sends `sentences` only to the apps that joined in the last exchange.
    virtual void greet(std::string_view sentences) = 0;
    virtual std::string describe() const = 0;     // "TCP port 4353 on 127.0.0.1"
    virtual std::uint16_t local_port() const = 0; // the port this end uses (a server's, when asked for port 0)
    virtual const LinkCounts& counts() const = 0;
};

// Opens the link; throws std::runtime_error naming the address when the
// port cannot be taken or the host is unknown. TCP without an address
// listens on `default_listen` (loopback unless the user names one).
std::unique_ptr<AppLink> open_app_link(const AppAddress& address, const std::string& default_listen);

}  // namespace bench::nmea
