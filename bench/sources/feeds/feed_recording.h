// Recordings of a simulator's datagrams with their arrival times, written
// while the panel listens (--record FILE) and played back as a feed
// (--feed file:FILE). A recording is text, one datagram a line, so that a
// user can read it and send it with a bug report:
//
//   # glider-panel feed recording 1: flightgear
//   # arrival ms, then the datagram with \n \r \t \\ and \xHH escapes
//   0 glider-panel-1,0.0000,0.000,1200.00,1013.25,118.000,...\n
//   100 glider-panel-1,0.0300,0.000,1200.10,1013.25,118.000,...\n
//
// It is written as the datagrams come and flushed at least every second, so
// that a session killed keeps all but its last second; it is read a line at
// a time, its header first.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <istream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bench/core/atomic_file.h"
#include "bench/sources/feeds/protocol.h"
#include "bench/sources/feeds/text_input.h"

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
    bool operator==(const RecordedDatagram&) const = default;
};

struct Recording {
    const ProtocolDescriptor* protocol = nullptr;
    std::vector<RecordedDatagram> datagrams;   // in arrival order
};

// One datagram as a recording line holds it, and back; unescape_datagram
// returns none for a bad escape.
std::string escape_datagram(std::string_view bytes);
std::optional<std::string> unescape_datagram(std::string_view text);

// Writes a recording straight into its file as the datagrams come.
class RecordingWriter {
public:
    // Throws FileWriteError naming the file when it cannot be written.
    RecordingWriter(const std::filesystem::path& file, const ProtocolDescriptor& protocol);
    RecordingWriter(const RecordingWriter&) = delete;
    RecordingWriter& operator=(const RecordingWriter&) = delete;
    ~RecordingWriter();

    void add(std::int64_t arrival_ms, std::string_view bytes);
    // At feed time `now_ms`: what was added goes to the file once a second has passed since it last went.
    void tick(std::int64_t now_ms);
    // Completes the file; throws FileWriteError when a write failed.
    void close();

    std::size_t datagrams() const { return datagrams_; }

private:
    void flush();

    std::string file_;
    std::FILE* out_ = nullptr;
    std::string pending_;   // whole lines not yet written
    std::size_t datagrams_ = 0;
    std::int64_t flushed_ms_ = 0;
    bool failed_ = false;
};

// Reads a recording a datagram at a time; every fault is a RecordingError
// with the origin and line (a file that cannot be opened a FeedError).
class RecordingReader {
public:
    RecordingReader(const std::filesystem::path& file, std::ostream* notes);
    // The same from text; `origin` names it in messages.
    RecordingReader(std::string_view text, std::string_view origin);

    const ProtocolDescriptor& protocol() const { return *protocol_; }
    std::optional<RecordedDatagram> next();

private:
    std::optional<std::string> next_line();
    void read_header();
    [[noreturn]] void fail(const std::string& what) const;

    std::optional<TextInput> file_;
    std::string_view text_;
    std::string origin_;
    int line_number_ = 0;
    const ProtocolDescriptor* protocol_ = nullptr;
    std::int64_t previous_ms_ = 0;
};

// Reads a whole recording; throws RecordingError with the file and line.
Recording read_recording(const std::filesystem::path& file);

// The same from text; `origin` names it in messages.
Recording parse_recording(std::string_view text, std::string_view origin);

}  // namespace bench::feeds
