// Cutting a stream of bytes into lines, each bounded: a line longer than the
// bound is handed on cut (one byte over, for its reader to refuse as
// oversized) and the rest of it up to its end is passed over.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace bench::feeds {

class LineSplitter {
public:
    explicit LineSplitter(std::size_t max_line_bytes) : max_line_bytes_(max_line_bytes) {}

    // Appends the complete lines in `bytes` (without their ends) to `lines`.
    void take(std::string_view bytes, std::vector<std::string>& lines) {
        for (char c : bytes) {
            if (c == '\n') {
                if (!skipping_) {
                    if (!pending_.empty() && pending_.back() == '\r') pending_.pop_back();
                    lines.push_back(std::move(pending_));
                }
                pending_.clear();
                skipping_ = false;
            } else if (!skipping_) {
                pending_ += c;
                if (pending_.size() > max_line_bytes_) {
                    lines.push_back(std::move(pending_));
                    pending_.clear();
                    skipping_ = true;
                }
            }
        }
    }
    // A connection lost: a line begun is no line.
    void reset() {
        pending_.clear();
        skipping_ = false;
    }

private:
    std::size_t max_line_bytes_;
    std::string pending_;
    bool skipping_ = false;
};

}  // namespace bench::feeds
