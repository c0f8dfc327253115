// Which names a request may give the panel as its host (the Host header and
// a page's Origin): a loopback name (localhost, an IPv4 127.x.x.x address,
// [::1]) or the very address the request arrived at, each with the panel's
// port. A name of a web site's own is never one of them, even one that
// begins with "127.": a site can point such a name at this computer and so
// work the panel from its page through the user's browser (DNS rebinding).
#pragma once

#include <cstdint>
#include <string_view>

namespace bench::browser {

// `host`: a Host header's value, "127.0.0.1:8080", "[::1]:8080",
// "localhost:8080", "192.168.1.20:8080" (no port: 80). `arrived_at`: the
// address the request came in on, as text ("192.168.1.20", "::1",
// "::ffff:192.168.1.20"). `port`: the port the panel serves on.
bool panel_host(std::string_view host, std::string_view arrived_at, std::uint16_t port);

// `origin`: a WebSocket's Origin header. The page's own origin only:
// http:// (or https://) and the request's Host, which itself is a panel_host.
bool panel_origin(std::string_view origin, std::string_view host, std::string_view arrived_at, std::uint16_t port);

}  // namespace bench::browser
