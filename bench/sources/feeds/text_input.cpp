// Bounded line input from a file or a pipe; see text_input.h.
#include "bench/sources/feeds/text_input.h"

#include "bench/sources/feeds/udp_socket.h"

namespace bench::feeds {

// Checks what kind of file it is given before opening it, then reads it byte by byte, so that a
// line over the bound is refused before it takes more memory. The note about a pipe comes before
// the open, because opening a pipe blocks until a writer appears.
TextInput::TextInput(const std::filesystem::path& file, std::size_t max_line_chars, std::ostream* notes)
    : origin_(file.string()), max_line_chars_(max_line_chars) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    if (status.type() == fs::file_type::not_found) throw FeedError(origin_ + ": no such file");
    if (status.type() == fs::file_type::directory) throw FeedError(origin_ + ": a folder, not a file");
    if (status.type() != fs::file_type::regular && status.type() != fs::file_type::fifo) {
        throw FeedError(origin_ + ": neither a regular file nor a pipe (a device?): the panel reads only those");
    }
    if (status.type() == fs::file_type::fifo && notes) *notes << origin_ << ": a pipe; waiting for a program to write into it\n";
    // Binary, so that line ends arrive unchanged on every system and next_line() strips the "\r"
    // itself.
    in_.open(file, std::ios::binary);
    if (!in_) throw FeedError(origin_ + ": cannot read it");
}

std::optional<std::string> TextInput::next_line() {
    std::streambuf& bytes = *in_.rdbuf();
    std::string line;
    bool any = false;
    while (true) {
        const auto next = bytes.sbumpc();
        if (next == std::streambuf::traits_type::eof()) break;
        any = true;
        if (next == '\n') break;
        // Tested before the byte is added, and a "\r" counts: with a bound of 80, 80 characters
        // and "\n" pass, while 80 and "\r\n" throw.
        if (line.size() == max_line_chars_) {
            throw FeedError(origin_ + ":" + std::to_string(line_number_ + 1) + ": a line longer than " + std::to_string(max_line_chars_) +
                            " characters, the longest the panel reads here");
        }
        line += static_cast<char>(next);
    }
    // Tells an empty line from the end: "a\n\nb" gives "a", "", "b", then none.
    if (!any) return std::nullopt;
    ++line_number_;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

}  // namespace bench::feeds
