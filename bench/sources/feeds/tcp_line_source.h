// Lines from a TCP server the panel connects to (a simulator's or a glide
// computer bridge's NMEA output): connected without blocking the frames, and
// connected again a second after a refusal or a lost connection.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "bench/sources/feeds/datagram_source.h"
#include "bench/sources/feeds/line_splitter.h"

namespace bench::feeds {

inline constexpr std::int64_t reconnect_after_ms = 1000;

class TcpLineSource final : public DatagramSource {
public:
    // `name` opens the terminal's lines ("nmea-tcp"). Throws FeedError when the address does not resolve.
    TcpLineSource(Endpoint server, std::size_t max_line_bytes, std::ostream& warnings, std::string name);
    TcpLineSource(const TcpLineSource&) = delete;
    TcpLineSource& operator=(const TcpLineSource&) = delete;
    ~TcpLineSource() override;

    void collect(std::int64_t now_ms, std::size_t limit, std::vector<ArrivedDatagram>& arrived) override;

private:
    void start_connecting(std::int64_t now_ms);
    bool connected_now();
    void drop_connection(std::int64_t now_ms, const std::string& why);

    Endpoint server_;
    std::ostream& warnings_;
    std::string name_;
    LineSplitter splitter_;
    std::vector<std::string> lines_;
    int descriptor_ = -1;
    bool connected_ = false;
    bool said_refused_ = false;
    std::optional<std::int64_t> next_attempt_ms_;
};

}  // namespace bench::feeds
