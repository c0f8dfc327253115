// Recordings of a simulator's datagrams with their arrival times, written
// while the panel listens (--record FILE) and played back as a feed
// (--feed file:FILE). A recording is text, one datagram a line, so that a
// user can read it and send it with a bug report:
//
//   # glider-panel feed recording 1: flightgear
//   # arrival ms, then the datagram with \n \r \t \\ and \xHH escapes
//   0 glider-panel-1,0.0000,0.000,1200.00,1013.25,118.000,...\n
//   100 glider-panel-1,0.0300,0.000,1200.10,1013.25,118.000,...\n
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bench/core/atomic_file.h"

namespace bench::feeds {

enum class FeedProtocol { flightgear, condor };

std::string_view protocol_name(FeedProtocol protocol);
std::optional<FeedProtocol> protocol_named(std::string_view name);

// A recording that cannot be read: "file:line: what is wrong".
struct RecordingError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct RecordedDatagram {
    std::int64_t arrival_ms = 0;   // since the recording began
    std::string bytes;
    bool operator==(const RecordedDatagram&) const = default;
};

struct Recording {
    FeedProtocol protocol = FeedProtocol::flightgear;
    std::vector<RecordedDatagram> datagrams;   // in arrival order
};

// One datagram as a recording line holds it, and back; unescape_datagram
// returns none for a bad escape.
std::string escape_datagram(std::string_view bytes);
std::optional<std::string> unescape_datagram(std::string_view text);

// Writes a recording as the datagrams come, whole or not at all: the file
// appears when the recording is closed (at the end of the session, or when
// the writer goes out of scope).
class RecordingWriter {
public:
    // Throws FileWriteError naming the file when it cannot be written.
    RecordingWriter(std::filesystem::path file, FeedProtocol protocol);
    RecordingWriter(const RecordingWriter&) = delete;
    RecordingWriter& operator=(const RecordingWriter&) = delete;
    ~RecordingWriter();

    void add(std::int64_t arrival_ms, std::string_view bytes);
    // Completes the file; throws FileWriteError when that fails.
    void close();

    std::size_t datagrams() const { return datagrams_; }

private:
    AtomicFile file_;
    std::size_t datagrams_ = 0;
    bool closed_ = false;
};

// Reads a whole recording; throws RecordingError with the file and line.
Recording read_recording(const std::filesystem::path& file);

// The same from text; `origin` names it in messages.
Recording parse_recording(std::string_view text, std::string_view origin);

}  // namespace bench::feeds
