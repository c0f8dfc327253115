// Recordings of a live session on a simulator's feed, written while the
// panel listens (--record FILE) and played back as a feed (--feed
// file:FILE). A recording holds what the live panel used: every datagram
// with its sender (so that the replay skips another sender's as the live
// panel did), the user's mouse on the panel, and each frame's time (so that
// the replay makes the same frames). A recording is text, one entry a line,
// so that a user can read it and send it with a bug report:
//
//   # glider-panel feed recording 2: flightgear
//   # ...
//   0 session 1700000000000 two-way
//   0 from 127.0.0.1:5500 glider-panel-1,0.0000,0.000,1200.00,1013.25,118.000,...\n
//   0 frame
//   55 press altrimo 60 150
//   55 from 127.0.0.1:5500 glider-panel-1,0.0300,0.000,1200.10,1013.25,118.000,...\n
//   55 frame
//
// Each line starts with the session's time in ms (the real time of the live
// session, which is its panel time). The session line gives the panel
// clock's start (ms since 1970) and whether the knobs' settings went back
// to the simulator; a frame line ends a frame: the datagrams and the input
// above it came in that frame ("paused" after it: the user had paused it).
// A datagram's sender is "-" from a stream. Version-1 recordings (an arrival
// time and a datagram a line, no frames) still play, on the panel's clock.
//
// It is written as it comes and flushed at least every second, so that a
// session killed keeps all but its last second; it is read a line at a
// time, its header first.
#pragma once

#include <cstdint>
#include <filesystem>
#include <istream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "bench/core/atomic_file.h"
#include "bench/sources/feeds/protocol.h"
#include "bench/loop/panel_input.h"
#include "bench/sources/feeds/text_input.h"
#include "bench/sources/feeds/udp_socket.h"

namespace bench::feeds {

// A recording that cannot be read: "file:line: what is wrong".
struct RecordingError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline constexpr std::int64_t recording_flush_ms = 1000;
// A flood is written sooner: never more than this waits in memory.
inline constexpr std::size_t most_pending_bytes = 1 << 20;
// An arrival time and the largest UDP datagram with every byte escaped as \xHH.
inline constexpr std::size_t longest_recording_line_chars = 24 + 4 * 65535;

struct RecordedDatagram {
    std::int64_t arrival_ms = 0;   // since the recording began
    std::string bytes;
    std::optional<Endpoint> sender = std::nullopt;   // none from a stream, and in a version-1 recording
    bool operator==(const RecordedDatagram&) const = default;
};

// The session a recording was made in.
struct RecordedSession {
    std::optional<std::int64_t> start_wall_ms = std::nullopt;   // the panel clock's start, ms since 1970; none in version 1
    bool two_way = false;                        // the knobs' settings went back to the simulator
    bool operator==(const RecordedSession&) const = default;
};

// The end of a frame of the live session, at its time.
struct RecordedFrameEnd {
    std::int64_t feed_ms = 0;
    bool paused = false;
    bool operator==(const RecordedFrameEnd&) const = default;
};

using RecordedEntry = std::variant<RecordedDatagram, loop::PanelInput, RecordedFrameEnd>;

struct Recording {
    const ProtocolDescriptor* protocol = nullptr;
    std::vector<RecordedDatagram> datagrams;   // in arrival order
    int version = 2;
    RecordedSession session = {};
    std::vector<RecordedFrameEnd> frames = {};
};

// One datagram as a recording line holds it, and back; unescape_datagram
// returns none for a bad escape.
std::string escape_datagram(std::string_view bytes);
std::optional<std::string> unescape_datagram(std::string_view text);

// Writes a recording straight into its file as the session goes. A write
// that fails (a full disk) ends the recording on its last whole line and
// is said at once on `warnings`, with its cause; close() says it again.
class RecordingWriter {
public:
    // Throws FileWriteError naming the file when it cannot be written.
    RecordingWriter(const std::filesystem::path& file, const ProtocolDescriptor& protocol, std::ostream* warnings = nullptr,
                    const RecordedSession& session = {});
    RecordingWriter(const RecordingWriter&) = delete;
    RecordingWriter& operator=(const RecordingWriter&) = delete;
    ~RecordingWriter();

    void add(std::int64_t arrival_ms, std::string_view bytes, const std::optional<Endpoint>& sender = std::nullopt);
    // The user's input in the frame being made, before its end.
    void add_input(const loop::PanelInput& input);
    // A frame at `feed_ms` has taken what was added since the last.
    void end_frame(std::int64_t feed_ms, bool paused);
    // At feed time `now_ms`: what was added goes to the file once a second has passed since it last went.
    void tick(std::int64_t now_ms);
    // Completes the file; throws FileWriteError when a write failed.
    void close();

    std::size_t datagrams() const { return datagrams_; }

private:
    void add_line(std::int64_t ms, std::string_view what);
    void flush();
    void fail(int error_number);

    std::string file_;
    std::ostream* warnings_;
    int descriptor_ = -1;
    std::string pending_;   // whole lines not yet written
    std::size_t datagrams_ = 0;
    std::size_t kept_datagrams_ = 0;   // in the file whole
    std::int64_t whole_bytes_ = 0;     // the file's length up to its last whole line
    std::int64_t flushed_ms_ = 0;
    std::int64_t last_ms_ = 0;   // the latest line's time
    std::optional<std::string> failure_;   // the first failed write, its cause named
};

// Reads a recording a datagram at a time; every fault is a RecordingError
// with the origin and line (a file that cannot be opened a FeedError).
class RecordingReader {
public:
    RecordingReader(const std::filesystem::path& file, std::ostream* notes);
    // The same from text; `origin` names it in messages.
    RecordingReader(std::string_view text, std::string_view origin);

    const ProtocolDescriptor& protocol() const { return *protocol_; }
    int version() const { return version_; }
    const RecordedSession& session() const { return session_; }
    // The next datagram, input or frame end; none at the end.
    std::optional<RecordedEntry> next();

private:
    std::optional<std::string> next_line();
    void read_header();
    std::int64_t read_time(std::string_view text, bool in_order);
    RecordedEntry read_entry(std::int64_t ms, std::string_view what, std::string_view rest);
    [[noreturn]] void fail(const std::string& what) const;

    std::optional<TextInput> file_;
    std::string_view text_;
    std::string origin_;
    int line_number_ = 0;
    const ProtocolDescriptor* protocol_ = nullptr;
    int version_ = 2;
    RecordedSession session_;
    std::int64_t previous_ms_ = 0;
};

// Reads a whole recording; throws RecordingError with the file and line.
Recording read_recording(const std::filesystem::path& file);

// The same from text; `origin` names it in messages.
Recording parse_recording(std::string_view text, std::string_view origin);

}  // namespace bench::feeds
