// The socket and recording sources of datagrams; see datagram_source.h.
#include "bench/feeds/datagram_source.h"

namespace bench::feeds {

void UdpDatagramSource::collect(std::int64_t now_ms, std::size_t limit, std::vector<ArrivedDatagram>& arrived) {
    for (std::size_t taken = 0; taken < limit; ++taken) {
        std::optional<ReceivedDatagram> datagram = socket_.receive();
        if (!datagram) return;
        arrived.push_back({now_ms, std::move(datagram->bytes), std::move(datagram->sender)});
    }
}

void RecordingPlayer::collect(std::int64_t now_ms, std::size_t limit, std::vector<ArrivedDatagram>& arrived) {
    for (std::size_t taken = 0; taken < limit && next_ < recording_.datagrams.size(); ++taken) {
        const RecordedDatagram& datagram = recording_.datagrams[next_];
        if (datagram.arrival_ms > now_ms) return;
        arrived.push_back({datagram.arrival_ms, datagram.bytes, std::nullopt});
        ++next_;
    }
}

}  // namespace bench::feeds
