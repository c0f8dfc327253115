// The socket and recording sources of datagrams; see datagram_source.h.
#include "bench/sources/feeds/datagram_source.h"

namespace bench::feeds {

std::optional<std::string> DatagramSource::send_to(const Endpoint& destination, std::string_view bytes) {
    if (!sender_) sender_.emplace(UdpSocket::unbound());
    return sender_->send_to(destination, bytes);
}

void UdpDatagramSource::collect(std::int64_t now_ms, std::size_t limit, std::vector<ArrivedDatagram>& arrived) {
    for (std::size_t taken = 0; taken < limit; ++taken) {
        std::optional<ReceivedDatagram> datagram = socket_.receive();
        if (!datagram) return;
        arrived.push_back({now_ms, std::move(datagram->bytes), std::move(datagram->sender)});
    }
}

RecordingPlayer::RecordingPlayer(Recording recording) : datagrams_(std::move(recording.datagrams)) { read_ahead(); }

RecordingPlayer::RecordingPlayer(std::unique_ptr<RecordingReader> reader) : reader_(std::move(reader)) { read_ahead(); }

void RecordingPlayer::read_ahead() {
    if (reader_) ahead_ = reader_->next();
    else if (next_ < datagrams_.size()) ahead_ = datagrams_[next_++];
    else ahead_.reset();
}

void RecordingPlayer::collect(std::int64_t now_ms, std::size_t limit, std::vector<ArrivedDatagram>& arrived) {
    for (std::size_t taken = 0; taken < limit && ahead_ && ahead_->arrival_ms <= now_ms; ++taken) {
        arrived.push_back({ahead_->arrival_ms, std::move(ahead_->bytes), std::nullopt});
        read_ahead();
    }
}

bool RecordingPlayer::finished() const { return !ahead_; }

}  // namespace bench::feeds
