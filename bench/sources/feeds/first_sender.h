// Which sender a feed follows when two programs send to its port: the first,
// until it falls silent for a second; the other's datagrams are skipped and
// counted, so that two streams never interleave frame by frame.
#pragma once

#include <cstdint>
#include <optional>

#include "bench/sources/feeds/udp_socket.h"

namespace bench::feeds {

inline constexpr std::int64_t sender_silence_ms = 1000;

class FirstSender {
public:
    // True when a datagram from `sender` at `arrival_ms` is the followed sender's
    // (or the followed one has been silent long enough to hand over).
    bool admits(const Endpoint& sender, std::int64_t arrival_ms);
    const std::optional<Endpoint>& followed() const { return followed_; }

private:
    std::optional<Endpoint> followed_;
    std::int64_t last_heard_ms_ = 0;
};

}  // namespace bench::feeds
