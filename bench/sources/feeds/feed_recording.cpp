// Writing and reading feed recordings; see feed_recording.h.
#include "bench/sources/feeds/feed_recording.h"

#include <charconv>
#include <cstdio>
#include <cerrno>
#include <cstring>

#include "bench/sources/feeds/protocol_registry.h"
#include "bench/sources/feeds/udp_socket.h"

#include "bench/sources/feeds/text_lines.h"

namespace bench::feeds {
namespace {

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

RecordingWriter::RecordingWriter(const std::filesystem::path& file, const ProtocolDescriptor& protocol) : file_(file.string()) {
    out_ = std::fopen(file_.c_str(), "wb");
    if (out_ == nullptr) throw FileWriteError(file_ + ": cannot write: " + std::strerror(errno));
    // Unbuffered by the C library: the recording's own buffer holds whole lines until they go.
    std::setvbuf(out_, nullptr, _IONBF, 0);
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
    if (out_ == nullptr) return;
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
    if (out_ == nullptr) return;
    // Whole lines only, so that a session killed between two flushes leaves a recording that reads.
    failed_ = failed_ || std::fwrite(pending_.data(), 1, pending_.size(), out_) != pending_.size() || std::fflush(out_) != 0;
    pending_.clear();
}

void RecordingWriter::close() {
    if (out_ == nullptr) return;
    flush();
    const bool closed = std::fclose(out_) == 0;
    out_ = nullptr;
    if (failed_ || !closed) throw FileWriteError(file_ + ": cannot write the whole recording: " + std::strerror(errno));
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
