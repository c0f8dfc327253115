// Writing and reading feed recordings; see feed_recording.h.
#include "bench/feeds/feed_recording.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "bench/feeds/text_lines.h"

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

[[noreturn]] void fail(std::string_view origin, int line, const std::string& what) {
    throw RecordingError(std::string(origin) + ":" + std::to_string(line) + ": " + what);
}

}  // namespace

std::string_view protocol_name(FeedProtocol protocol) {
    return protocol == FeedProtocol::flightgear ? "flightgear" : "condor";
}

std::optional<FeedProtocol> protocol_named(std::string_view name) {
    if (name == "flightgear") return FeedProtocol::flightgear;
    if (name == "condor") return FeedProtocol::condor;
    return std::nullopt;
}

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

RecordingWriter::RecordingWriter(std::filesystem::path file, FeedProtocol protocol) : file_(std::move(file)) {
    file_.write(header_prefix);
    file_.write(protocol_name(protocol));
    file_.write("\n");
    file_.write(format_comment);
    file_.write("\n");
}

RecordingWriter::~RecordingWriter() {
    try {
        close();
    } catch (const FileWriteError&) {
        // The target stays as it was; the session that ends says nothing more.
    }
}

void RecordingWriter::add(std::int64_t arrival_ms, std::string_view bytes) {
    file_.write(std::to_string(arrival_ms) + " " + escape_datagram(bytes) + "\n");
    ++datagrams_;
}

void RecordingWriter::close() {
    if (closed_) return;
    closed_ = true;
    file_.commit();
}

Recording parse_recording(std::string_view text, std::string_view origin) {
    Recording recording;
    bool has_header = false;
    int line_number = 0;
    std::int64_t previous_ms = 0;
    while (!text.empty()) {
        const std::string_view line = take_line(text);
        ++line_number;
        if (!has_header) {
            if (!line.starts_with(header_prefix)) fail(origin, line_number, "not a feed recording (it starts with no '" + std::string(header_prefix) + "PROTOCOL' line)");
            const std::optional<FeedProtocol> protocol = protocol_named(line.substr(header_prefix.size()));
            if (!protocol) fail(origin, line_number, "unknown protocol '" + std::string(line.substr(header_prefix.size())) + "' (flightgear or condor)");
            recording.protocol = *protocol;
            has_header = true;
            continue;
        }
        if (line.empty() || line.front() == '#') continue;
        const std::size_t space = line.find(' ');
        const std::string_view time_text = line.substr(0, space);
        std::int64_t arrival_ms = 0;
        const auto [time_end, error] = std::from_chars(time_text.data(), time_text.data() + time_text.size(), arrival_ms);
        if (error != std::errc{} || time_end != time_text.data() + time_text.size() || arrival_ms < 0) {
            fail(origin, line_number, "'" + std::string(time_text) + "' is no arrival time in whole milliseconds");
        }
        if (arrival_ms < previous_ms) fail(origin, line_number, "arrival time " + std::to_string(arrival_ms) + " ms is before the line above's");
        previous_ms = arrival_ms;
        const std::string_view escaped = space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
        std::optional<std::string> bytes = unescape_datagram(escaped);
        if (!bytes) fail(origin, line_number, "a bad escape in the datagram (use \\n \\r \\t \\\\ or \\xHH)");
        recording.datagrams.push_back({arrival_ms, std::move(*bytes)});
    }
    if (!has_header) fail(origin, 1, "an empty file is no feed recording");
    return recording;
}

Recording read_recording(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw RecordingError(file.string() + ": cannot read the recording");
    std::ostringstream text;
    text << in.rdbuf();
    return parse_recording(text.str(), file.string());
}

}  // namespace bench::feeds
