// Opening a file of lines a feed plays (a recording, a file of NMEA
// sentences) and reading it a line at a time, each line bounded: a regular
// file or a pipe only (a pipe waits for its writer, and the panel says so),
// never read whole, and a line longer than the bound is an error naming it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>

namespace bench::feeds {

class TextInput {
public:
    // Throws FeedError naming the file: missing, unreadable, a directory, a
    // device. Before opening a pipe it says on `notes` that it waits for a writer.
    TextInput(const std::filesystem::path& file, std::size_t max_line_chars, std::ostream* notes);

    // The next line without its end (a "\r" before the "\n" removed); none at
    // the end. Throws FeedError naming the file and line when a line is longer than the bound.
    std::optional<std::string> next_line();

    int line_number() const { return line_number_; }
    const std::string& origin() const { return origin_; }

private:
    std::ifstream in_;
    std::string origin_;
    std::size_t max_line_chars_;
    int line_number_ = 0;
};

}  // namespace bench::feeds
