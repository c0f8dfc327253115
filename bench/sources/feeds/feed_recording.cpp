// Writing and reading feed recordings; see feed_recording.h.
#include "bench/sources/feeds/feed_recording.h"

#include <fcntl.h>
#ifdef _WIN32
#include <io.h>
#include <sys/stat.h>
#else
#include <unistd.h>
#endif

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ostream>

#include "bench/sources/feeds/protocol_registry.h"
#include "bench/sources/feeds/udp_socket.h"

#include "bench/sources/feeds/text_lines.h"

namespace bench::feeds {
namespace {

#ifdef _WIN32
int create_for_writing(const std::filesystem::path& file) {
    return ::_wopen(file.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
}
long write_some(int descriptor, const char* bytes, std::size_t size) {
    return ::_write(descriptor, bytes, static_cast<unsigned>(size));
}
bool cut_to(int descriptor, std::int64_t bytes) { return ::_chsize_s(descriptor, bytes) == 0; }
int sync_to_disk(int descriptor) { return ::_commit(descriptor); }
int close_file(int descriptor) { return ::_close(descriptor); }
#else
int create_for_writing(const std::filesystem::path& file) {
    return ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
}
long write_some(int descriptor, const char* bytes, std::size_t size) { return ::write(descriptor, bytes, size); }
bool cut_to(int descriptor, std::int64_t bytes) { return ::ftruncate(descriptor, static_cast<off_t>(bytes)) == 0; }
int sync_to_disk(int descriptor) { return ::fsync(descriptor); }
int close_file(int descriptor) { return ::close(descriptor); }
#endif

constexpr std::string_view header_prefix = "# glider-panel feed recording 1: ";
constexpr std::string_view format_comment = "# arrival ms, then the datagram with \\n \\r \\t \\\\ and \\xHH escapes";

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string escape_datagram(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() + 8);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        const auto byte = static_cast<unsigned char>(c);
        const bool last = i + 1 == bytes.size();
        if (c == '\\') text += "\\\\";
        else if (c == '\n') text += "\\n";
        else if (c == '\r') text += "\\r";
        else if (c == '\t') text += "\\t";
        else if (byte < 0x20 || byte >= 0x7f || (c == ' ' && last)) {
            // A space at the end would not survive an editor.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            text += escaped;
        } else {
            text += c;
        }
    }
    return text;
}

std::optional<std::string> unescape_datagram(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            bytes += text[i];
            continue;
        }
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
            case '\\': bytes += '\\'; break;
            case 'n': bytes += '\n'; break;
            case 'r': bytes += '\r'; break;
            case 't': bytes += '\t'; break;
            case 'x': {
                if (i + 2 >= text.size()) return std::nullopt;
                const int high = hex_digit(text[i + 1]);
                const int low = hex_digit(text[i + 2]);
                if (high < 0 || low < 0) return std::nullopt;
                bytes += static_cast<char>(high * 16 + low);
                i += 2;
                break;
            }
            default: return std::nullopt;
        }
    }
    return bytes;
}

RecordingWriter::RecordingWriter(const std::filesystem::path& file, const ProtocolDescriptor& protocol, std::ostream* warnings)
    : file_(file.string()), warnings_(warnings) {
    descriptor_ = create_for_writing(file);
    if (descriptor_ < 0) throw FileWriteError(file_ + ": cannot write: " + std::strerror(errno));
    pending_ = std::string(header_prefix) + std::string(protocol.name) + "\n" + std::string(format_comment) + "\n";
    flush();
}

RecordingWriter::~RecordingWriter() {
    try {
        close();
    } catch (const FileWriteError&) {
        // The session that ends says nothing more; what was flushed stays.
    }
}

void RecordingWriter::add(std::int64_t arrival_ms, std::string_view bytes) {
    if (descriptor_ < 0 || failure_) return;
    pending_ += std::to_string(arrival_ms);
    pending_ += ' ';
    pending_ += escape_datagram(bytes);
    pending_ += '\n';
    ++datagrams_;
    if (pending_.size() >= most_pending_bytes) flush();
    tick(arrival_ms);
}

void RecordingWriter::tick(std::int64_t now_ms) {
    if (pending_.empty() || now_ms - flushed_ms_ < recording_flush_ms) return;
    flushed_ms_ = now_ms;
    flush();
}

void RecordingWriter::flush() {
    if (descriptor_ < 0 || failure_) {
        pending_.clear();
        return;
    }
    // Whole lines only, so that a session killed between two flushes leaves a recording that reads.
    std::size_t written = 0;
    while (written < pending_.size()) {
        const long result = write_some(descriptor_, pending_.data() + written, pending_.size() - written);
        if (result > 0) {
            written += static_cast<std::size_t>(result);
        } else if (result < 0 && errno == EINTR) {
            continue;
        } else {
            fail(result < 0 ? errno : EIO);
            break;
        }
    }
    if (!failure_) {
        whole_bytes_ += static_cast<std::int64_t>(pending_.size());
        kept_datagrams_ = datagrams_;
    }
    pending_.clear();
}

void RecordingWriter::fail(int error_number) {
    // The part of a line that went is cut off: the recording ends on its last whole datagram.
    const bool cut = cut_to(descriptor_, whole_bytes_);
    failure_ = file_ + ": cannot write: " + std::strerror(error_number) + "; the recording stops " +
               (cut ? "with its first " + std::to_string(kept_datagrams_) + " datagrams, each whole" : "in the middle of a line");
    if (warnings_ != nullptr) *warnings_ << *failure_ << '\n' << std::flush;
}

void RecordingWriter::close() {
    if (descriptor_ < 0) return;
    flush();
    if (!failure_ && sync_to_disk(descriptor_) != 0 && errno != EINVAL) fail(errno);
    const int closed = close_file(descriptor_);
    const int close_error = errno;
    descriptor_ = -1;
    if (!failure_ && closed != 0) fail(close_error);
    if (failure_) throw FileWriteError(*failure_);
}

RecordingReader::RecordingReader(const std::filesystem::path& file, std::ostream* notes) : origin_(file.string()) {
    file_.emplace(file, longest_recording_line_chars, notes);
    read_header();
}

RecordingReader::RecordingReader(std::string_view text, std::string_view origin) : text_(text), origin_(origin) { read_header(); }

void RecordingReader::fail(const std::string& what) const {
    throw RecordingError(origin_ + ":" + std::to_string(line_number_) + ": " + what);
}

std::optional<std::string> RecordingReader::next_line() {
    if (file_) {
        try {
            std::optional<std::string> line = file_->next_line();
            if (line) ++line_number_;
            return line;
        } catch (const FeedError& error) {
            throw RecordingError(error.what());
        }
    }
    if (text_.empty()) return std::nullopt;
    ++line_number_;
    const std::string_view line = take_line(text_);
    if (line.size() > longest_recording_line_chars) {
        fail("a line longer than " + std::to_string(longest_recording_line_chars) + " characters, the longest the panel reads here");
    }
    return std::string(line);
}

void RecordingReader::read_header() {
    const std::optional<std::string> line = next_line();
    if (!line) {
        line_number_ = 1;
        fail("an empty file is no feed recording");
    }
    if (!line->starts_with(header_prefix)) fail("not a feed recording (it starts with no '" + std::string(header_prefix) + "PROTOCOL' line)");
    const std::string name = line->substr(header_prefix.size());
    protocol_ = protocol_named(name);
    if (protocol_ == nullptr) fail("unknown protocol '" + name + "' (" + protocol_names() + ")");
}

std::optional<RecordedDatagram> RecordingReader::next() {
    while (std::optional<std::string> line = next_line()) {
        if (line->empty() || line->front() == '#') continue;
        const std::size_t space = line->find(' ');
        const std::string_view time_text = std::string_view(*line).substr(0, space);
        std::int64_t arrival_ms = 0;
        const auto [time_end, error] = std::from_chars(time_text.data(), time_text.data() + time_text.size(), arrival_ms);
        if (error != std::errc{} || time_end != time_text.data() + time_text.size() || arrival_ms < 0) {
            fail("'" + std::string(time_text) + "' is no arrival time in whole milliseconds");
        }
        if (arrival_ms < previous_ms_) fail("arrival time " + std::to_string(arrival_ms) + " ms is before the line above's");
        previous_ms_ = arrival_ms;
        const std::string_view escaped = space == std::string::npos ? std::string_view{} : std::string_view(*line).substr(space + 1);
        std::optional<std::string> bytes = unescape_datagram(escaped);
        if (!bytes) fail("a bad escape in the datagram (use \\n \\r \\t \\\\ or \\xHH)");
        return RecordedDatagram{arrival_ms, std::move(*bytes)};
    }
    return std::nullopt;
}

namespace {

Recording read_all(RecordingReader& reader) {
    Recording recording;
    recording.protocol = &reader.protocol();
    while (std::optional<RecordedDatagram> datagram = reader.next()) recording.datagrams.push_back(std::move(*datagram));
    return recording;
}

}  // namespace

Recording parse_recording(std::string_view text, std::string_view origin) {
    RecordingReader reader(text, origin);
    return read_all(reader);
}

Recording read_recording(const std::filesystem::path& file) {
    RecordingReader reader(file, nullptr);
    return read_all(reader);
}

}  // namespace bench::feeds
