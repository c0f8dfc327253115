// The panel's standard output as a stream that remembers why a write
// failed: a full disk, a reader that went away (`panel fly | head -1`), a
// closed terminal. The command's output is lost then, and the panel says so
// and exits with an error instead of reporting success.
#pragma once

#include <array>
#include <optional>
#include <streambuf>
#include <string>

namespace bench {

class DescriptorOutput : public std::streambuf {
public:
    // Writes into the open file descriptor `descriptor` (not closed here);
    // `line_by_line` sends each finished line at once, as a terminal wants.
    DescriptorOutput(int descriptor, bool line_by_line);
    ~DescriptorOutput() override;
    DescriptorOutput(const DescriptorOutput&) = delete;
    DescriptorOutput& operator=(const DescriptorOutput&) = delete;

    // Why the first write that failed failed ("No space left on device"); none while all went.
    std::optional<std::string> failure() const;

protected:
    int_type overflow(int_type next) override;
    std::streamsize xsputn(const char* bytes, std::streamsize count) override;
    int sync() override;

private:
    // Writes what the buffer holds; false when that failed (now or before).
    bool send();

    int descriptor_;
    bool line_by_line_;
    int error_number_ = 0;
    std::array<char, 16 * 1024> buffer_{};
};

// Whether the file descriptor is a terminal.
bool is_terminal(int descriptor);

}  // namespace bench
