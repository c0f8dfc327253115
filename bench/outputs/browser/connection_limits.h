// Which connections the panel's server keeps when many come at once. A place
// is always found for a real page: a connection still waiting for its
// request (a slow sender, an idle kept-alive one) gives its place to a new
// one, the longest waiting first; one address beyond this computer holds at
// most a few places, and those addresses together leave a reserve that only
// this computer's own (loopback) connections take. Viewers are never put out
// for a newcomer. It only decides: the server opens and closes the
// connections, on its one thread, and tells it what each is doing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace bench::browser {

using ConnectionId = std::uint64_t;

struct ConnectionLimitSettings {
    std::size_t total = 64;              // open at once, viewers and page loads together
    std::size_t per_address = 16;        // from one address beyond this computer
    std::size_t loopback_reserve = 16;   // places only loopback connections take
};

class ConnectionLimits {
public:
    explicit ConnectionLimits(ConnectionLimitSettings settings = {}) : settings_(settings) {}

    // A new connection from `address`, at `now_ms` on any steady clock. Either
    // it is refused, or it takes a place, perhaps the place of `evict`, which
    // the caller then closes (and reports with closed()).
    struct Admission {
        std::optional<ConnectionId> id;     // none: refused
        std::optional<ConnectionId> evict;
    };
    Admission open(const std::string& address, bool loopback, std::int64_t now_ms);

    // The connection has begun waiting for a request (on opening, and after each answer).
    void waiting(ConnectionId id, std::int64_t now_ms);
    // It has its request and is being answered.
    void busy(ConnectionId id);
    // It is a viewer's WebSocket now: it keeps its place until it closes.
    void viewer(ConnectionId id);
    void closed(ConnectionId id);

    std::size_t open_count() const { return open_.size(); }

private:
    struct Open {
        std::string address;
        bool loopback = false;
        std::optional<std::int64_t> waiting_since_ms;   // none: busy or a viewer
    };
    // The connection waiting longest among those that `counts`.
    template <typename Counts>
    std::optional<ConnectionId> longest_waiting(Counts counts) const;

    ConnectionLimitSettings settings_;
    std::map<ConnectionId, Open> open_;
    ConnectionId next_id_ = 1;
};

}  // namespace bench::browser
