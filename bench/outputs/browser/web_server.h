// The web server of the browser panel (Boost.Beast over Boost.Asio, on a
// thread of its own): the page and its script at "/" and "/panel.js", the
// viewers' WebSocket at "/ws", 404 for every other path. It guards the
// panel: a request line and headers over 8 KB, a body, a WebSocket message
// over 256 bytes or a malformed frame close that connection; a malformed
// request gets 400; headers not sent within a few seconds, or an answer not
// taken, drop the connection; ConnectionLimits keeps a place for a real page
// among many connections. It answers only requests addressed to a loopback
// name or to the address they arrived at, with its port (request_host.h), so
// that a web site cannot reach it through a name of its own (DNS
// rebinding), and it refuses a WebSocket whose page comes from another
// origin, so that another site's page cannot work the panel through the
// user's browser. A viewer it refuses hears why over the WebSocket.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "bench/outputs/browser/browser_panel.h"

namespace bench::browser {

struct WebServerOptions {
    std::string address = "127.0.0.1";   // an IPv4 or IPv6 address of this computer, or 0.0.0.0 / :: for all
    std::uint16_t port = 0;               // 0: any free port (port() tells which)
};

class WebServer {
public:
    // Starts listening and serving; throws std::runtime_error naming the
    // address when it cannot (a port in use, an address not of this computer).
    WebServer(BrowserPanel& panel, const WebServerOptions& options);
    // Closes every connection, saying the panel has ended, and stops.
    ~WebServer();
    WebServer(const WebServer&) = delete;
    WebServer& operator=(const WebServer&) = delete;

    std::uint16_t port() const;
    // Whether it listens on a loopback address only.
    bool loopback_only() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace bench::browser
