// Writing and reading feed recordings; see feed_recording.h.
#include "bench/sources/feeds/feed_recording.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ostream>

#include "bench/core/file_calls.h"
#include "bench/sources/feeds/protocol_registry.h"
#include "bench/sources/feeds/udp_socket.h"

#include "bench/sources/feeds/text_lines.h"

namespace bench::feeds {
namespace {

// Keeps a feed session as text, one event to a line, and reads it back entry by entry. The writer
// gathers whole lines in `pending_` and flushes them by size, by elapsed feed time and on closing;
// the first failure stops it for good and is thrown by close(). The reader settles protocol,
// version and session in its constructor, then next() turns each line into a RecordedEntry and
// refuses a bad one with its line number. Both sides share the words and the escapes defined here,
// so a change to one side must be matched on the other.
constexpr std::string_view header_start = "# glider-panel feed recording ";
constexpr std::string_view header_prefix = "# glider-panel feed recording 2: ";
// Must stay as long as `header_prefix`: read_header() cuts the protocol's name off at that length
// for both versions.
constexpr std::string_view version_1_prefix = "# glider-panel feed recording 1: ";
constexpr std::string_view format_comment =
    "# each line: the session's ms, then: session START_MS_SINCE_1970 one-way|two-way; from ADDRESS:PORT|- DATAGRAM\n"
    "#   (escaped \\n \\r \\t \\\\ \\xHH); press GAUGE X Y; hold; release; frame [paused] (the frame took the lines above)";

constexpr std::string_view session_word = "session";
constexpr std::string_view from_word = "from";
constexpr std::string_view press_word = "press";
constexpr std::string_view hold_word = "hold";
constexpr std::string_view release_word = "release";
constexpr std::string_view frame_word = "frame";
constexpr std::string_view paused_word = "paused";
constexpr std::string_view two_way_word = "two-way";
constexpr std::string_view one_way_word = "one-way";
constexpr std::string_view no_sender = "-";

// The first word of `rest` (up to a space), and `rest` after it and its space.
std::string_view take_word(std::string_view& rest) {
    // Exactly one space is taken, so a datagram that begins with spaces keeps them. Without a
    // space the whole text is the word and `rest` ends up empty; two spaces in a row give an empty
    // word.
    const std::size_t space = rest.find(' ');
    const std::string_view word = rest.substr(0, space);
    rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
    return word;
}

// None for an empty text, for anything after the digits and for a number too large for the type:
// "70000" is no std::uint16_t. Signed types accept a minus, so a caller that wants no negative
// value must check for it.
template <typename Number>
std::optional<Number> whole_number(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// The result is printable ASCII without line breaks, so that any datagram fits on one line. The
// bytes 'A', newline, space become A\n\x20.
std::string escape_datagram(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() + 8);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        // Where char is signed, bytes from 0x80 up would be negative and print as more than two
        // hex digits.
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

// The reverse of escape_datagram(). None for a backslash at the end, an unknown letter after one,
// or \x without two hex digits; hex digits may be of either case.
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
                // `i` stands on the 'x', so both digits are there only if i + 2 is still inside:
                // for the three characters \x4, `i` is 1 and 3 >= 3 refuses it. With \x41 the byte
                // is 4 * 16 + 1 = 65, 'A'.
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

// Throws only if the file cannot be opened. The header and the session line are flushed at once,
// and a failure there is kept in `failure_` like that of any later write.
RecordingWriter::RecordingWriter(const std::filesystem::path& file, const ProtocolDescriptor& protocol, std::ostream* warnings,
                                 const RecordedSession& session)
    : file_(file.string()), warnings_(warnings) {
    descriptor_ = file_calls::open_file(file, file_calls::Opening::writing_over);
    if (descriptor_ < 0) throw FileWriteError(file_ + ": cannot write: " + std::strerror(errno));
    pending_ = std::string(header_prefix) + std::string(protocol.name) + "\n" + std::string(format_comment) + "\n";
    pending_ += "0 " + std::string(session_word) + " " + std::to_string(session.start_wall_ms.value_or(0)) + " " +
                std::string(session.two_way ? two_way_word : one_way_word) + "\n";
    flush();
}

// An exception must not leave a destructor, so whoever needs to catch a failed write has to call
// close() first.
RecordingWriter::~RecordingWriter() {
    try {
        close();
    } catch (const FileWriteError&) {
        // The session that ends says nothing more; what was flushed stays.
    }
}

void RecordingWriter::add_line(std::int64_t ms, std::string_view what) {
    // After closing or a failure lines are dropped silently, so callers need not check before each
    // one.
    if (descriptor_ < 0 || failure_) return;
    // The largest time so far, not the latest, since an input may carry an earlier time than the
    // line before it. A release is written with this time.
    last_ms_ = std::max(last_ms_, ms);
    pending_ += std::to_string(ms);
    pending_ += ' ';
    pending_ += what;
    pending_ += '\n';
    if (pending_.size() >= most_pending_bytes) flush();
    tick(ms);
}

void RecordingWriter::add(std::int64_t arrival_ms, std::string_view bytes, const std::optional<Endpoint>& sender) {
    if (descriptor_ < 0 || failure_) return;
    // Counted before add_line(), which may flush at once: flush() copies this count as the number
    // of datagrams kept, and this one would be missing from it.
    ++datagrams_;
    const std::string from = sender ? sender->address + ":" + std::to_string(sender->port) : std::string(no_sender);
    add_line(arrival_ms, std::string(from_word) + " " + from + " " + escape_datagram(bytes));
}

void RecordingWriter::add_input(const loop::PanelInput& input) {
    switch (input.kind) {
        case loop::PanelInput::Kind::press:
            // The reader splits the line at spaces, so a gauge's name must not hold one.
            add_line(input.real_ms, std::string(press_word) + " " + input.gauge + " " + std::to_string(input.x) + " " + std::to_string(input.y));
            break;
        case loop::PanelInput::Kind::hold: add_line(input.real_ms, hold_word); break;
        // A release has no time of its own: it comes in the frame being made.
        case loop::PanelInput::Kind::release: add_line(last_ms_, release_word); break;
    }
}

// Ends the group of lines written since the last frame. `feed_ms` must not be earlier than the
// datagrams and frames already written, or the reader refuses the line.
void RecordingWriter::end_frame(std::int64_t feed_ms, bool paused) {
    add_line(feed_ms, paused ? std::string(frame_word) + " " + std::string(paused_word) : std::string(frame_word));
}

void RecordingWriter::tick(std::int64_t now_ms) {
    // Measured in the times passed in, not on a clock of its own; an earlier time than the last
    // flush gives a negative difference and waits.
    if (pending_.empty() || now_ms - flushed_ms_ < recording_flush_ms) return;
    flushed_ms_ = now_ms;
    flush();
}

void RecordingWriter::flush() {
    if (descriptor_ < 0 || failure_) {
        // Emptied here too, so that nothing piles up once the file is gone.
        pending_.clear();
        return;
    }
    // Whole lines only, so that a session killed between two flushes leaves a recording that reads.
    std::size_t written = 0;
    while (written < pending_.size()) {
        // A write may take only part of the buffer; the loop goes on from `written`.
        const long result = file_calls::write_some(descriptor_, pending_.data() + written, pending_.size() - written);
        if (result > 0) {
            written += static_cast<std::size_t>(result);
        } else if (result < 0 && errno == EINTR) {
            continue;
        } else {
            // A result of 0 counts as an I/O error, or the loop would never end.
            fail(result < 0 ? errno : EIO);
            break;
        }
    }
    if (!failure_) {
        // Moves on only when the whole buffer is written, so it always marks the end of a line. If
        // 4096 bytes are whole and the next flush of 300 stops after 120, fail() cuts the file
        // back to 4096.
        whole_bytes_ += static_cast<std::int64_t>(pending_.size());
        kept_datagrams_ = datagrams_;
    }
    pending_.clear();
}

void RecordingWriter::fail(int error_number) {
    // The part of a line that went is cut off: the recording ends on its last whole datagram.
    const bool cut = file_calls::cut_to(descriptor_, whole_bytes_);
    failure_ = file_ + ": cannot write: " + std::strerror(error_number) + "; the recording stops " +
               (cut ? "with its first " + std::to_string(kept_datagrams_) + " datagrams, each whole" : "in the middle of a line");
    if (warnings_ != nullptr) *warnings_ << *failure_ << '\n' << std::flush;
}

void RecordingWriter::close() {
    // A second call does nothing, so the destructor may follow an explicit close().
    if (descriptor_ < 0) return;
    flush();
    // EINVAL means that the target cannot be synced, as with a pipe, and is not taken for a lost
    // write.
    if (!failure_ && file_calls::sync_to_disk(descriptor_) != 0 && errno != EINVAL) fail(errno);
    const int closed = file_calls::close_file(descriptor_);
    // Kept at once, since later calls may change errno.
    const int close_error = errno;
    // Cleared before anything is thrown, so that the destructor does not close the descriptor a
    // second time.
    descriptor_ = -1;
    if (!failure_ && closed != 0) fail(close_error);
    if (failure_) throw FileWriteError(*failure_);
}

RecordingReader::RecordingReader(const std::filesystem::path& file, std::ostream* notes) : origin_(file.string()) {
    file_.emplace(file, longest_recording_line_chars, notes);
    read_header();
}

RecordingReader::RecordingReader(std::string_view text, std::string_view origin) : text_(text), origin_(origin) { read_header(); }

// Always throws. Callers count on it: read_entry() ends in this call with no return after it, and
// others use an optional's value right after the check.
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
            // Turned into the reader's own error type, so that a file and a text in memory fail
            // alike.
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
    if (line->starts_with(version_1_prefix)) {
        version_ = 1;
    } else if (!line->starts_with(header_prefix)) {
        if (line->starts_with(header_start)) fail("a feed recording of a version this panel does not read (it reads 1 and 2)");
        fail("not a feed recording (it starts with no '" + std::string(header_prefix) + "PROTOCOL' line)");
    }
    const std::string name = line->substr(header_prefix.size());
    protocol_ = protocol_named(name);
    if (protocol_ == nullptr) fail("unknown protocol '" + name + "' (" + protocol_names() + ")");
    // Version 1 has no session line; its entries follow the header directly.
    if (version_ == 1) return;

    std::optional<std::string> first;
    do first = next_line();
    while (first && (first->empty() || first->front() == '#'));
    // The words taken below are views into `first`, which must stay alive until they are checked.
    // If the file ended, they are all empty and the one check refuses it.
    std::string_view rest = first ? std::string_view(*first) : std::string_view{};
    const std::string_view time = take_word(rest);
    const std::string_view what = take_word(rest);
    const std::string_view start = take_word(rest);
    const std::string_view way = take_word(rest);
    const std::optional<std::int64_t> start_ms = whole_number<std::int64_t>(start);
    if (!first || time != "0" || what != session_word || !start_ms || (way != two_way_word && way != one_way_word) || !rest.empty()) {
        fail("no '0 session START_MS one-way|two-way' line after the header");
    }
    session_ = RecordedSession{start_ms, way == two_way_word};
}

// Equal times are in order. With `in_order` false the time is neither compared nor remembered:
// after a datagram at 1000 a press at 980 passes, and the next datagram must still be at 1000 or
// later.
std::int64_t RecordingReader::read_time(std::string_view text, bool in_order) {
    const std::optional<std::int64_t> ms = whole_number<std::int64_t>(text);
    const std::string what = version_ == 1 ? "arrival time" : "time";
    if (!ms || *ms < 0) fail("'" + std::string(text) + "' is no " + what + " in whole milliseconds");
    if (!in_order) return *ms;
    if (*ms < previous_ms_) fail(what + " " + std::to_string(*ms) + " ms is before the line above's");
    previous_ms_ = *ms;
    return *ms;
}

RecordedEntry RecordingReader::read_entry(std::int64_t ms, std::string_view what, std::string_view rest) {
    if (what == from_word) {
        const std::string_view from = take_word(rest);
        std::optional<Endpoint> sender;
        if (from != no_sender) {
            // The last colon parts address from port, so an address may hold colons itself. A port
            // above 65535 does not fit the type and is refused as no number.
            const std::size_t colon = from.rfind(':');
            const std::optional<std::uint16_t> port =
                colon == std::string_view::npos ? std::nullopt : whole_number<std::uint16_t>(from.substr(colon + 1));
            if (!port || colon == 0) fail("'" + std::string(from) + "' is no sender (ADDRESS:PORT, or - for none)");
            sender = Endpoint{std::string(from.substr(0, colon)), *port};
        }
        // All that is left of the line, spaces included, is the datagram.
        std::optional<std::string> bytes = unescape_datagram(rest);
        if (!bytes) fail("a bad escape in the datagram (use \\n \\r \\t \\\\ or \\xHH)");
        return RecordedDatagram{ms, std::move(*bytes), std::move(sender)};
    }
    if (what == press_word) {
        const std::string_view gauge = take_word(rest);
        const std::optional<int> x = whole_number<int>(take_word(rest));
        const std::optional<int> y = whole_number<int>(take_word(rest));
        // A missing coordinate comes out of take_word() as an empty word and so as no number;
        // words too many are left in `rest`.
        if (gauge.empty() || !x || !y || !rest.empty()) fail("a press is 'press GAUGE X Y'");
        return loop::PanelInput{loop::PanelInput::Kind::press, ms, std::string(gauge), *x, *y};
    }
    if ((what == hold_word || what == release_word) && rest.empty()) {
        return loop::PanelInput{what == hold_word ? loop::PanelInput::Kind::hold : loop::PanelInput::Kind::release, ms, {}, 0, 0};
    }
    if (what == frame_word && (rest.empty() || rest == paused_word)) return RecordedFrameEnd{ms, rest == paused_word};
    // At most 20 characters of the rest are quoted, so that a long datagram does not flood the
    // message.
    fail("'" + std::string(what) + (rest.empty() ? "" : " " + std::string(rest.substr(0, 20))) +
         "' is none of from, press, hold, release, frame");
}

std::optional<RecordedEntry> RecordingReader::next() {
    while (std::optional<std::string> line = next_line()) {
        if (line->empty() || line->front() == '#') continue;
        std::string_view rest = *line;
        const std::string_view time_text = take_word(rest);
        // A version 1 line is just a time and a datagram, with no word between them and no sender.
        if (version_ == 1) {
            const std::int64_t arrival_ms = read_time(time_text, true);
            std::optional<std::string> bytes = unescape_datagram(rest);
            if (!bytes) fail("a bad escape in the datagram (use \\n \\r \\t \\\\ or \\xHH)");
            return RecordedDatagram{arrival_ms, std::move(*bytes), std::nullopt};
        }
        const std::string_view what = take_word(rest);
        // The user's input keeps the time it came with; datagrams and frames follow one another in time.
        const bool input = what == press_word || what == hold_word || what == release_word;
        return read_entry(read_time(time_text, !input), what, rest);
    }
    return std::nullopt;
}

namespace {

Recording read_all(RecordingReader& reader) {
    Recording recording;
    recording.protocol = &reader.protocol();
    recording.version = reader.version();
    recording.session = reader.session();
    // Press, hold and release lines are read and checked like the others but not kept: a Recording
    // takes only the datagrams and the frame ends.
    while (std::optional<RecordedEntry> entry = reader.next()) {
        if (auto* datagram = std::get_if<RecordedDatagram>(&*entry)) recording.datagrams.push_back(std::move(*datagram));
        else if (const auto* frame = std::get_if<RecordedFrameEnd>(&*entry)) recording.frames.push_back(*frame);
    }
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
