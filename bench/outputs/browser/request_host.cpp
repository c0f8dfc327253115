// Telling the panel's own names from a web site's.
#include "bench/outputs/browser/request_host.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <optional>
#include <string>

#include <boost/asio/ip/address_v4.hpp>
#include <boost/asio/ip/address_v6.hpp>

namespace bench::browser {
namespace {

// Decides whether a request's host, and the origin of the page that sent it, name this server. The
// host is split into name and port, then accepted if it is localhost, a loopback address or the
// very address the connection arrived at. Addresses are compared as 16 bytes, so that different
// spellings of one address agree. The origin check builds on the host check and adds a comparison
// of text.
constexpr std::uint16_t http_default_port = 80;

std::string lower(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return result;
}

// An IP address as its 16 bytes, an IPv4 one as IPv6 maps it.
using Address = std::array<unsigned char, 16>;

// Asio reads the system's way (inet_pton): dotted quads only, no "127.1".
std::optional<Address> ipv4(const std::string& text) {
    boost::system::error_code error;
    const auto v4 = boost::asio::ip::make_address_v4(text, error);
    if (error) return std::nullopt;
    Address address{};
    address[10] = address[11] = 0xff;
    const auto bytes = v4.to_bytes();
    std::memcpy(&address[12], bytes.data(), bytes.size());
    return address;
}

std::optional<Address> ipv6(const std::string& text) {
    boost::system::error_code error;
    const auto v6 = boost::asio::ip::make_address_v6(text, error);
    // A zone such as %2 would be lost in the 16 bytes, so an address carrying one is turned down.
    if (error || v6.scope_id() != 0) return std::nullopt;
    const auto bytes = v6.to_bytes();
    Address address{};
    std::memcpy(address.data(), bytes.data(), bytes.size());
    return address;
}

std::optional<Address> any_address(const std::string& text) {
    if (auto address = ipv4(text)) return address;
    return ipv6(text);
}

bool loopback(const Address& address) {
    const Address v6_loopback{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    const bool v4_mapped = std::all_of(address.begin(), address.begin() + 10, [](unsigned char b) { return b == 0; }) &&
                           address[10] == 0xff && address[11] == 0xff;
    // All of 127.x.x.x is loopback, not just 127.0.0.1.
    return address == v6_loopback || (v4_mapped && address[12] == 127);
}

// The host's name and port: "[::1]:8080" gives "::1" as an IPv6 literal.
struct NamedHost {
    std::string name;
    bool bracketed = false;
    std::optional<std::uint16_t> port;   // none: malformed
};

NamedHost split_host(std::string_view host) {
    NamedHost named;
    std::string_view rest;
    if (!host.empty() && host.front() == '[') {
        const std::size_t close = host.find(']');
        if (close == std::string_view::npos) return named;
        named.name = lower(host.substr(1, close - 1));
        named.bracketed = true;
        rest = host.substr(close + 1);
    } else {
        // An unbracketed "::1" splits at its first colon into an empty name and an unreadable
        // port, and is refused.
        const std::size_t colon = host.find(':');
        named.name = lower(host.substr(0, colon));
        rest = colon == std::string_view::npos ? std::string_view() : host.substr(colon);
    }
    if (rest.empty()) {
        named.port = http_default_port;
        return named;
    }
    // A colon and at most five digits, so the value stays below 100000 and cannot overflow before
    // the range check.
    if (rest.front() != ':' || rest.size() == 1 || rest.size() > 6) return named;
    unsigned value = 0;
    const auto [end, error] = std::from_chars(rest.data() + 1, rest.data() + rest.size(), value);
    if (error == std::errc() && end == rest.data() + rest.size() && value <= 65535) {
        named.port = static_cast<std::uint16_t>(value);
    }
    return named;
}

}  // namespace

bool panel_host(std::string_view host, std::string_view arrived_at, std::uint16_t port) {
    const NamedHost named = split_host(host);
    // A malformed host has no port, which equals no number, so it fails here too.
    if (named.port != port || named.name.empty()) return false;
    if (!named.bracketed && named.name == "localhost") return true;
    // Any other name yields no address and is refused, even one that resolves to this machine:
    // nothing is looked up.
    const std::optional<Address> address = named.bracketed ? ipv6(named.name) : ipv4(named.name);
    if (!address) return false;
    if (loopback(*address)) return true;
    const std::optional<Address> arrival = any_address(std::string(arrived_at));
    return arrival && *arrival == *address;
}

bool panel_origin(std::string_view origin, std::string_view host, std::string_view arrived_at, std::uint16_t port) {
    if (!panel_host(host, arrived_at, port)) return false;
    const std::string page = lower(origin), named = lower(host);
    return page == "http://" + named || page == "https://" + named;
}

}  // namespace bench::browser
