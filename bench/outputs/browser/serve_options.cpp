// Reading --serve and --key, making a key, naming the page's addresses.
#include "bench/outputs/browser/serve_options.h"

#include <charconv>
#include <memory>
#include <random>

#include "bench/outputs/browser/interface_addresses.h"

namespace bench::browser {
namespace {

// `text` is the port part; `whole` is the option as given, quoted in the error. from_chars takes
// no sign or space for an unsigned value, and the test on `end` refuses trailing characters: "80x"
// stops at the 'x' and throws, as do "" and "65536".
std::uint16_t port_number(std::string_view text, std::string_view whole) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value > 65535) {
        throw ServeOptionError("--serve takes [ADDRESS:]PORT with a port from 0 to 65535, not '" + std::string(whole) + "'");
    }
    return static_cast<std::uint16_t>(value);
}

}  // namespace

// Checks the shape only; whether the address part is an IP address is not decided here.
ServeAddress parse_serve_address(std::string_view text, std::string_view default_address) {
    if (!text.empty() && text.front() == '[') {
        const std::size_t close = text.find("]:");
        if (close == std::string_view::npos) {
            throw ServeOptionError("--serve takes an IPv6 address in brackets with a port: [::]:8080");
        }
        // In "[::]:8080" the "]:" is at 3, so the address is the two characters from 1, "::", and
        // the port starts at 5.
        return {std::string(text.substr(1, close - 1)), port_number(text.substr(close + 2), text)};
    }
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos) return {std::string(default_address), port_number(text, text)};
    // Without brackets "::1:8080" could be an address with a port or an address alone, so a second
    // colon is refused.
    if (text.find(':') != colon) throw ServeOptionError("--serve takes an IPv6 address in brackets: [::]:8080");
    if (colon == 0) throw ServeOptionError("--serve takes ADDRESS:PORT or PORT, not '" + std::string(text) + "'");
    return {std::string(text.substr(0, colon)), port_number(text.substr(colon + 1), text)};
}

bool loopback_address(std::string_view address) { return address.starts_with("127.") || address == "::1"; }

void check_access_key(std::string_view key) {
    const bool fits = key.size() >= shortest_key_chars && key.size() <= longest_key_chars;
    const bool plain = key.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_") ==
                       std::string_view::npos;
    if (!fits || !plain) {
        throw ServeOptionError("--key takes 8 to 64 letters, digits, '-' or '_'");
    }
}

std::string new_access_key() {
    std::random_device entropy;
    constexpr char hex[] = "0123456789abcdef";
    std::string key;
    for (int word = 0; word < 4; ++word) {
        const std::uint32_t bits = entropy();
        // Top four bits first, leading zeros kept, so a word gives eight digits and four words
        // give 32.
        for (int shift = 28; shift >= 0; shift -= 4) key += hex[(bits >> shift) & 15];
    }
    return key;
}

// `port` is passed apart from `listening.port`, which may be 0 for any free port: the page needs
// the port really in use.
std::vector<std::string> page_addresses(const ServeAddress& listening, std::uint16_t port,
                                        const std::optional<std::string>& key) {
    const std::string tail = ":" + std::to_string(port) + "/" + (key ? "?key=" + *key : "");
    std::vector<std::string> hosts;
    if (listening.address == "0.0.0.0" || listening.address == "::") {
        for (const std::string& host : interface_ipv4_addresses()) {
            // Loopback is left out here and added once below, so it comes last and the list is
            // never empty.
            if (!host.starts_with("127.")) hosts.push_back(host);
        }
        hosts.push_back(listening.address == "::" ? "[::1]" : "127.0.0.1");
    } else {
        // A colon marks an IPv6 address, which needs brackets in a URL to keep its colons apart
        // from the port's: "::1" becomes "[::1]:8080".
        hosts.push_back(listening.address.find(':') != std::string::npos ? "[" + listening.address + "]" : listening.address);
    }
    std::vector<std::string> addresses;
    for (const std::string& host : hosts) addresses.push_back("http://" + host + tail);
    return addresses;
}

}  // namespace bench::browser
