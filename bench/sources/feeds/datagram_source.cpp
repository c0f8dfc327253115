// The socket and recording sources of datagrams; see datagram_source.h.
#include "bench/sources/feeds/datagram_source.h"

namespace bench::feeds {

// Supplies datagrams from a live socket or from a recording through the same collect call, and
// sends replies through a socket of its own. RecordingPlayer always holds the next item read
// ahead, either one datagram or one whole frame, so it can tell whether it has finished without
// reading on. plays_frames() picks the mode, and in both each collect hands over what is held and
// then refills it.
std::optional<std::string> DatagramSource::send_to(const Endpoint& destination, std::string_view bytes) {
    // Made at the first send, so a source that never sends opens no extra socket.
    if (!sender_) sender_.emplace(UdpSocket::unbound());
    return sender_->send_to(destination, bytes);
}

void UdpDatagramSource::collect(std::int64_t now_ms, std::size_t limit, std::vector<ArrivedDatagram>& arrived) {
    // The limit bounds the work of one call under a flood; what is left waits for the next call.
    for (std::size_t taken = 0; taken < limit; ++taken) {
        std::optional<ReceivedDatagram> datagram = socket_.receive();
        if (!datagram) return;
        arrived.push_back({now_ms, std::move(datagram->bytes), std::move(datagram->sender)});
    }
}

RecordingPlayer::RecordingPlayer(Recording recording)
    : session_(recording.session), datagrams_(std::move(recording.datagrams)) {
    // Given whole, a recording plays its datagrams on the feed's clock.
    read_ahead();
}

// The members after reader_ read through it, not through the parameter, which is empty after the
// move; reader_ must therefore stay declared before them.
RecordingPlayer::RecordingPlayer(std::unique_ptr<RecordingReader> reader)
    : reader_(std::move(reader)), version_(reader_->version()), session_(reader_->session()) {
    if (plays_frames()) read_frame_ahead();
    else read_ahead();
}

std::optional<RecordedEntry> RecordingPlayer::next_entry() {
    if (reader_) return reader_->next();
    if (next_ < datagrams_.size()) return datagrams_[next_++];
    return std::nullopt;
}

// Entries that are not datagrams are passed over here. At the end of the recording ahead_ stays
// empty, which finished() reads as done.
void RecordingPlayer::read_ahead() {
    ahead_.reset();
    while (std::optional<RecordedEntry> entry = next_entry()) {
        if (auto* datagram = std::get_if<RecordedDatagram>(&*entry)) {
            ahead_ = std::move(*datagram);
            return;
        }
    }
}

void RecordingPlayer::read_frame_ahead() {
    // Starting from an empty Frame leaves `end` unset unless a frame end is read, and an unset
    // `end` means that no frame is left.
    frame_ahead_ = Frame{};
    while (std::optional<RecordedEntry> entry = next_entry()) {
        if (auto* datagram = std::get_if<RecordedDatagram>(&*entry)) {
            frame_ahead_.datagrams.push_back({datagram->arrival_ms, std::move(datagram->bytes), std::move(datagram->sender)});
        } else if (auto* input = std::get_if<loop::PanelInput>(&*entry)) {
            frame_ahead_.input.push_back(std::move(*input));
        } else {
            frame_ahead_.end = std::get<RecordedFrameEnd>(*entry);
            return;
        }
    }
    // What came after the last frame (a session killed in a frame) no frame took.
}

std::optional<RecordedFrameEnd> RecordingPlayer::next_frame() const { return plays_frames() ? frame_ahead_.end : std::nullopt; }

void RecordingPlayer::collect(std::int64_t now_ms, std::size_t limit, std::vector<ArrivedDatagram>& arrived) {
    if (plays_frames()) {
        // The frame's datagrams came in one frame of the live session, within its limit: they all come now.
        input_.clear();
        if (!frame_ahead_.end) return;
        for (ArrivedDatagram& datagram : frame_ahead_.datagrams) arrived.push_back(std::move(datagram));
        // Must come before read_frame_ahead, which overwrites frame_ahead_ with the next frame.
        input_ = std::move(frame_ahead_.input);
        read_frame_ahead();
        return;
    }
    // With arrivals at 10, 20 and 30 ms, a call at 20 takes two and leaves the third held. Each
    // keeps its recorded arrival time, not the time of the call.
    for (std::size_t taken = 0; taken < limit && ahead_ && ahead_->arrival_ms <= now_ms; ++taken) {
        arrived.push_back({ahead_->arrival_ms, std::move(ahead_->bytes), std::nullopt});
        read_ahead();
    }
}

bool RecordingPlayer::finished() const { return plays_frames() ? !frame_ahead_.end : !ahead_; }

}  // namespace bench::feeds
