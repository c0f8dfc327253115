// The browser panel's command-line side: where `--serve [ADDRESS:]PORT`
// listens, the access key (`--key`, or a new random one each session) and
// the addresses the terminal prints for the user to open.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace bench::browser {

struct ServeOptionError : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

struct ServeAddress {
    std::string address;        // IPv4 "0.0.0.0", "192.168.1.20", IPv6 "::1"
    std::uint16_t port = 0;     // 0: any free port
};

// "8080" (on `default_address`), "0.0.0.0:8080", "[::]:8080". Throws
// ServeOptionError saying what it takes.
ServeAddress parse_serve_address(std::string_view text, std::string_view default_address);

// Viewers at once: a tablet, a phone and a few more; each costs the panel
// its pictures and a share of every frame.
inline constexpr std::size_t default_max_viewers = 8;

inline constexpr std::size_t shortest_key_chars = 8;
inline constexpr std::size_t longest_key_chars = 64;

// Whether an address reaches this computer only (127.x.x.x, ::1).
bool loopback_address(std::string_view address);

// A key the user gives: letters, digits, '-' and '_' only, so that it goes
// into an address unescaped. Throws ServeOptionError.
void check_access_key(std::string_view key);

// A new key for a session: 128 random bits as 32 hex digits.
std::string new_access_key();

// The addresses a browser opens: on a wildcard address every IPv4 address
// of this computer's interfaces (loopback last), else the one listened on.
std::vector<std::string> page_addresses(const ServeAddress& listening, std::uint16_t port,
                                        const std::optional<std::string>& key);

}  // namespace bench::browser
