// Where a feed's datagrams come from: a UDP socket a simulator sends to (or
// answers on), a recording played back at its own pace, a TCP stream or a
// timed file of lines. Times are feed milliseconds, counted from the feed's
// start. A source also carries what the panel sends back to the simulator.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "bench/sources/feeds/feed_recording.h"
#include "bench/sources/feeds/udp_socket.h"

namespace bench::feeds {

struct ArrivedDatagram {
    std::int64_t arrival_ms = 0;
    std::string bytes;
    std::optional<Endpoint> sender;   // none for a recording, a stream or a file
};

class DatagramSource {
public:
    virtual ~DatagramSource() = default;
    // Appends the datagrams that have arrived by `now_ms`, oldest first and
    // at most `limit` of them; the rest wait for the next call.
    virtual void collect(std::int64_t now_ms, std::size_t limit, std::vector<ArrivedDatagram>& arrived) = 0;
    // True once nothing more will come (the end of a recording).
    virtual bool finished() const { return false; }
    // The datagrams the system dropped before the panel read them, since the source opened.
    virtual std::uint64_t dropped_by_system() const { return 0; }
    // Sends one datagram to the simulator; an empty result, or why it could
    // not. A source without a socket of its own sends from a socket of its own.
    virtual std::optional<std::string> send_to(const Endpoint& destination, std::string_view bytes);

private:
    std::optional<UdpSocket> sender_;
};

// A simulator sending to a socket the panel listens on, or answering the
// requests the panel sends from it.
class UdpDatagramSource final : public DatagramSource {
public:
    explicit UdpDatagramSource(UdpSocket socket) : socket_(std::move(socket)) {}
    void collect(std::int64_t now_ms, std::size_t limit, std::vector<ArrivedDatagram>& arrived) override;
    std::uint64_t dropped_by_system() const override { return socket_.dropped_by_system(); }
    std::optional<std::string> send_to(const Endpoint& destination, std::string_view bytes) override {
        return socket_.send_to(destination, bytes);
    }
    std::uint16_t port() const { return socket_.local_port(); }

private:
    UdpSocket socket_;
};

// A recording. One of version 1 plays each datagram at its recorded time on
// the feed's clock. One of a live session plays frame by frame: the loop
// steps at the recorded frames' times (next_frame()), and each collect()
// gives the datagrams of the next recorded frame, with their senders, and
// its user input (input()). Read from the file as its time comes.
class RecordingPlayer final : public DatagramSource {
public:
    explicit RecordingPlayer(Recording recording);
    explicit RecordingPlayer(std::unique_ptr<RecordingReader> reader);
    void collect(std::int64_t now_ms, std::size_t limit, std::vector<ArrivedDatagram>& arrived) override;
    bool finished() const override;

    // Whether the recording holds the frames of the session it was made in.
    bool plays_frames() const { return version_ >= 2; }
    const RecordedSession& session() const { return session_; }
    // The next frame's end, none once the last was collected (or there are no frames).
    std::optional<RecordedFrameEnd> next_frame() const;
    // The user's input in the frame collected last.
    std::span<const loop::PanelInput> input() const { return input_; }

private:
    std::optional<RecordedEntry> next_entry();
    void read_ahead();
    void read_frame_ahead();

    std::unique_ptr<RecordingReader> reader_;
    int version_ = 1;
    RecordedSession session_;
    std::vector<RecordedDatagram> datagrams_;   // a recording of version 1 given whole
    std::size_t next_ = 0;
    std::optional<RecordedDatagram> ahead_;     // version 1

    // A live session's recording: the next frame's lines.
    struct Frame {
        std::vector<ArrivedDatagram> datagrams;
        std::vector<loop::PanelInput> input;
        std::optional<RecordedFrameEnd> end;
    };
    Frame frame_ahead_;
    std::vector<loop::PanelInput> input_;
};

}  // namespace bench::feeds
