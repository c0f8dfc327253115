// Where a feed's datagrams come from: a UDP socket a simulator sends to, or
// a recording played back at its own pace. Times are feed milliseconds,
// counted from the feed's start.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bench/feeds/feed_recording.h"
#include "bench/feeds/udp_socket.h"

namespace bench::feeds {

struct ArrivedDatagram {
    std::int64_t arrival_ms = 0;
    std::string bytes;
    std::optional<Endpoint> sender;   // none for a recording
};

class DatagramSource {
public:
    virtual ~DatagramSource() = default;
    // Appends the datagrams that have arrived by `now_ms`, oldest first and
    // at most `limit` of them; the rest wait for the next call.
    virtual void collect(std::int64_t now_ms, std::size_t limit, std::vector<ArrivedDatagram>& arrived) = 0;
    // True once nothing more will come (the end of a recording).
    virtual bool finished() const { return false; }
};

// A simulator sending to a socket the panel listens on.
class UdpDatagramSource final : public DatagramSource {
public:
    explicit UdpDatagramSource(UdpSocket socket) : socket_(std::move(socket)) {}
    void collect(std::int64_t now_ms, std::size_t limit, std::vector<ArrivedDatagram>& arrived) override;
    std::uint16_t port() const { return socket_.local_port(); }

private:
    UdpSocket socket_;
};

// A recording: each datagram arrives at its recorded time.
class RecordingPlayer final : public DatagramSource {
public:
    explicit RecordingPlayer(Recording recording) : recording_(std::move(recording)) {}
    void collect(std::int64_t now_ms, std::size_t limit, std::vector<ArrivedDatagram>& arrived) override;
    bool finished() const override { return next_ == recording_.datagrams.size(); }
    FeedProtocol protocol() const { return recording_.protocol; }

private:
    Recording recording_;
    std::size_t next_ = 0;
};

}  // namespace bench::feeds
