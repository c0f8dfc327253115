// Taking a text apart line by line, as datagrams and recordings are written:
// lines end in "\n" or "\r\n", and the last may have no end.
#pragma once

#include <string_view>

namespace bench::feeds {

// The first line of `rest`, without its end; `rest` keeps what follows.
inline std::string_view take_line(std::string_view& rest) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

}  // namespace bench::feeds
