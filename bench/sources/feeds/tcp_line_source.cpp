// The TCP line source; see tcp_line_source.h.
#include "bench/sources/feeds/tcp_line_source.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "bench/sources/feeds/ipv4_address.h"

namespace bench::feeds {
namespace {

constexpr std::size_t read_chunk_bytes = 4096;

std::string endpoint_text(const Endpoint& endpoint) { return endpoint.address + ":" + std::to_string(endpoint.port); }

sockaddr_in resolve_stream(const Endpoint& endpoint) { return ipv4_address(endpoint, SOCK_STREAM); }

}  // namespace

TcpLineSource::TcpLineSource(Endpoint server, std::size_t max_line_bytes, std::ostream& warnings, std::string name)
    : server_(std::move(server)), warnings_(warnings), name_(std::move(name)), splitter_(max_line_bytes) {
    resolve_stream(server_);
}

TcpLineSource::~TcpLineSource() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

void TcpLineSource::start_connecting(std::int64_t now_ms) {
    next_attempt_ms_ = now_ms + reconnect_after_ms;
    const sockaddr_in address = resolve_stream(server_);
    descriptor_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descriptor_ < 0) throw FeedError("cannot open a TCP socket: " + std::string(std::strerror(errno)));
    if (::connect(descriptor_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 && errno != EINPROGRESS) {
        drop_connection(now_ms, std::strerror(errno));
    }
}

bool TcpLineSource::connected_now() {
    pollfd ready{descriptor_, POLLOUT, 0};
    if (::poll(&ready, 1, 0) <= 0) return false;
    int error = 0;
    socklen_t length = sizeof error;
    ::getsockopt(descriptor_, SOL_SOCKET, SO_ERROR, &error, &length);
    if (error != 0) {
        errno = error;
        return false;
    }
    return true;
}

void TcpLineSource::drop_connection(std::int64_t now_ms, const std::string& why) {
    if (connected_) {
        warnings_ << name_ << ": the connection to " << endpoint_text(server_) << " ended (" << why << "); connecting again\n";
    } else if (!said_refused_) {
        warnings_ << name_ << ": cannot connect to " << endpoint_text(server_) << " (" << why << "); trying every second\n";
        said_refused_ = true;
    }
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = -1;
    connected_ = false;
    splitter_.reset();
    next_attempt_ms_ = now_ms + reconnect_after_ms;
}

void TcpLineSource::collect(std::int64_t now_ms, std::size_t limit, std::vector<ArrivedDatagram>& arrived) {
    if (descriptor_ < 0) {
        if (next_attempt_ms_ && now_ms < *next_attempt_ms_) return;
        start_connecting(now_ms);
        if (descriptor_ < 0) return;
    }
    if (!connected_) {
        errno = 0;
        if (!connected_now()) {
            if (errno != 0) drop_connection(now_ms, std::strerror(errno));
            else if (next_attempt_ms_ && now_ms >= *next_attempt_ms_ + reconnect_after_ms) drop_connection(now_ms, "no answer");
            return;
        }
        connected_ = true;
        said_refused_ = false;
        warnings_ << name_ << ": connected to " << endpoint_text(server_) << '\n';
    }
    char chunk[read_chunk_bytes];
    while (lines_.size() < limit) {
        const ssize_t got = ::recv(descriptor_, chunk, sizeof chunk, 0);
        if (got > 0) {
            splitter_.take(std::string_view(chunk, static_cast<std::size_t>(got)), lines_);
            continue;
        }
        if (got == 0) drop_connection(now_ms, "closed by the server");
        else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) drop_connection(now_ms, std::strerror(errno));
        break;
    }
    const std::size_t taken = std::min(limit, lines_.size());
    for (std::size_t i = 0; i < taken; ++i) arrived.push_back({now_ms, std::move(lines_[i]), std::nullopt});
    lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(taken));
}

}  // namespace bench::feeds
