// The TCP line source; see tcp_line_source.h.
#include "bench/sources/feeds/tcp_line_source.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <array>

#include "bench/sources/feeds/ipv4_address.h"
#include "bench/sources/feeds/socket_system.h"

namespace bench::feeds {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

// Steps one TCP connection through opening, connecting and reading, a little in each collect() and
// without waiting. Bytes read pass through the splitter into lines_, and collect() hands these on
// as datagrams without a sender. A failed connect or read goes through drop_connection(), which
// closes the socket; a closed socket is what makes a later collect() start again.
constexpr std::size_t read_chunk_bytes = 4096;

}  // namespace

// The connection is made by Asio in the background of the frames: each call
// polls the context, which runs the connect's completion once the system has
// an answer, and never waits. Reading a made connection is a non-blocking call.
struct TcpLineSource::Network {
    // Declared before the socket, which is built on it and has to be destroyed first.
    asio::io_context context;
    tcp::socket socket{context};
    std::uint64_t attempt = 0;                                  // a closed attempt's late completion is not this one's
    std::optional<boost::system::error_code> connect_result;    // how this attempt ended, once it has

    void poll() {
        // A context that has run out of work counts as stopped, and poll() would then run no
        // completion until it is restarted.
        context.restart();
        context.poll();
    }
};

TcpLineSource::TcpLineSource(Endpoint server, std::size_t max_line_bytes, std::ostream& warnings, std::string name)
    : server_(std::move(server)), warnings_(warnings), name_(std::move(name)), splitter_(max_line_bytes),
      network_(std::make_unique<Network>()) {
    // The result is dropped: the call is here so that a bad address throws at construction, not in
    // the middle of the frames.
    tcp_endpoint(network_->context, server_);
}

TcpLineSource::~TcpLineSource() = default;

void TcpLineSource::start_connecting(std::int64_t now_ms) {
    next_attempt_ms_ = now_ms + reconnect_after_ms;
    Network& network = *network_;
    const tcp::endpoint address = tcp_endpoint(network.context, server_);
    boost::system::error_code error;
    network.socket.open(tcp::v4(), error);
    if (error) throw FeedError("cannot open a TCP socket: " + error.message());
    keep_from_child_programs(network.socket.native_handle());
    network.connect_result.reset();
    // The completion carries its attempt's number: if attempt 1 is closed and its completion runs
    // during attempt 2, 1 differs from 2 and the result is ignored.
    network.socket.async_connect(address, [&network, attempt = ++network.attempt](const boost::system::error_code& result) {
        if (attempt == network.attempt) network.connect_result = result;
    });
}

bool TcpLineSource::connection_ready(std::int64_t now_ms) {
    Network& network = *network_;
    network.poll();
    if (!network.connect_result) {
        // An attempt gets two intervals to answer: started at 5000, it has next_attempt_ms_ 6000,
        // is given up from 7000 on, and the next one starts 1000 ms after that.
        if (next_attempt_ms_ && now_ms >= *next_attempt_ms_ + reconnect_after_ms) drop_connection(now_ms, "no answer");
        return false;
    }
    if (*network.connect_result) {
        drop_connection(now_ms, network.connect_result->message());
        return false;
    }
    boost::system::error_code error;
    // Without this, read_some() in read_lines() would hold up the frame until the server sends
    // something.
    network.socket.non_blocking(true, error);
    if (error) {
        drop_connection(now_ms, error.message());
        return false;
    }
    return true;
}

void TcpLineSource::drop_connection(std::int64_t now_ms, const std::string& why) {
    // A lost connection is reported each time, but failures to connect only once until a
    // connection succeeds, as they may repeat every few seconds.
    if (connected_) {
        warnings_ << name_ << ": the connection to " << endpoint_text(server_) << " ended (" << why << "); connecting again\n";
    } else if (!said_refused_) {
        warnings_ << name_ << ": cannot connect to " << endpoint_text(server_) << " (" << why << "); trying every second\n";
        said_refused_ = true;
    }
    boost::system::error_code ignored;
    network_->socket.close(ignored);
    network_->connect_result.reset();
    connected_ = false;
    // Forgets a half-received line, which would otherwise be joined to the first bytes of the next
    // connection.
    splitter_.reset();
    next_attempt_ms_ = now_ms + reconnect_after_ms;
}

void TcpLineSource::read_lines(std::int64_t now_ms, std::size_t limit) {
    std::array<char, read_chunk_bytes> chunk;
    while (lines_.size() < limit) {
        boost::system::error_code error;
        const std::size_t got = network_->socket.read_some(asio::buffer(chunk), error);
        if (!error) {
            // One chunk can complete many lines and overshoot the limit: 4095 waiting lines and a
            // chunk with 10 more make 4105, of which collect() hands on 4096 and keeps 9 for the
            // next frame.
            splitter_.take(std::string_view(chunk.data(), got), lines_);
            continue;
        }
        if (error == asio::error::eof) drop_connection(now_ms, "closed by the server");
        else if (error != asio::error::would_block && error != asio::error::try_again && error != asio::error::interrupted) {
            drop_connection(now_ms, error.message());
        }
        break;
    }
}

void TcpLineSource::collect(std::int64_t now_ms, std::size_t limit, std::vector<ArrivedDatagram>& arrived) {
    if (!network_->socket.is_open()) {
        // Empty before the first attempt, which therefore starts at once.
        if (next_attempt_ms_ && now_ms < *next_attempt_ms_) return;
        start_connecting(now_ms);
    }
    if (!connected_) {
        if (!connection_ready(now_ms)) return;
        connected_ = true;
        said_refused_ = false;
        warnings_ << name_ << ": connected to " << endpoint_text(server_) << '\n';
    }
    read_lines(now_ms, limit);
    // Runs even if read_lines() has just dropped the connection, so lines completed before the end
    // are still delivered.
    const std::size_t taken = std::min(limit, lines_.size());
    for (std::size_t i = 0; i < taken; ++i) arrived.push_back({now_ms, std::move(lines_[i]), std::nullopt});
    lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(taken));
}

}  // namespace bench::feeds
