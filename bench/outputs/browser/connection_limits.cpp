// Keeping a place for a real page among the server's connections.
#include "bench/outputs/browser/connection_limits.h"

#include <algorithm>

namespace bench::browser {

// Keeps the table of open connections and decides who holds a place in it. A newcomer that meets a
// limit takes the place of the longest waiting connection counted by that limit; if none of those
// is waiting, it is refused. Waiting and busy set and clear the time this choice reads, so a
// connection being answered is passed over.
template <typename Counts>
std::optional<ConnectionId> ConnectionLimits::longest_waiting(Counts counts) const {
    std::optional<ConnectionId> found;
    std::int64_t since_ms = 0;
    for (const auto& [id, connection] : open_) {
        if (!counts(connection) || !connection.waiting_since_ms) continue;
        // The strict comparison leaves a tie with the lower id, as the map runs in id order.
        if (!found || *connection.waiting_since_ms < since_ms) {
            found = id;
            since_ms = *connection.waiting_since_ms;
        }
    }
    return found;
}

ConnectionLimits::Admission ConnectionLimits::open(const std::string& address, bool loopback, std::int64_t now_ms) {
    const auto from_address = [&](const Open& connection) { return connection.address == address; };
    const auto remote = [](const Open& connection) { return !connection.loopback; };
    const auto any = [](const Open&) { return true; };
    const auto count = [&](auto counts) {
        return static_cast<std::size_t>(std::count_if(open_.begin(), open_.end(), [&](const auto& entry) { return counts(entry.second); }));
    };

    Admission admission;
    // The tightest limit the newcomer meets decides whose place it may take.
    if (!loopback && count(from_address) >= settings_.per_address) {
        admission.evict = longest_waiting(from_address);
    } else if (!loopback && count(remote) >= settings_.total - std::min(settings_.loopback_reserve, settings_.total)) {
        // With 64 places and 16 reserved, the 49th remote connection must displace a remote one.
        // The min keeps the unsigned subtraction from wrapping when the reserve exceeds the total.
        admission.evict = longest_waiting(remote);
    } else if (open_.size() >= settings_.total) {
        admission.evict = longest_waiting(any);
    } else {
        admission.id = next_id_++;
    }
    if (admission.evict) {
        // Erased at once, so the caller's later closed() for this id finds nothing; ids are not
        // reused.
        open_.erase(*admission.evict);
        admission.id = next_id_++;
    }
    // A newcomer counts as waiting from its opening.
    if (admission.id) open_[*admission.id] = {address, loopback, now_ms};
    return admission;
}

void ConnectionLimits::waiting(ConnectionId id, std::int64_t now_ms) {
    if (const auto found = open_.find(id); found != open_.end()) found->second.waiting_since_ms = now_ms;
}

void ConnectionLimits::busy(ConnectionId id) {
    if (const auto found = open_.find(id); found != open_.end()) found->second.waiting_since_ms.reset();
}

void ConnectionLimits::viewer(ConnectionId id) { busy(id); }

void ConnectionLimits::closed(ConnectionId id) { open_.erase(id); }

}  // namespace bench::browser
