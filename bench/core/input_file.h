// A file or a pipe read as a stream, whose waits Ctrl-C and SIGTERM cut
// short: opening a pipe waits for a program to open it for writing, and each
// read waits for the writer's next bytes. While an InterruptRequest lives
// the signal ends either wait at once, where a std::ifstream would wait on.
#pragma once

#include <array>
#include <filesystem>
#include <streambuf>

namespace bench {

class InputFile : public std::streambuf {
public:
    // Opens `file` for reading; is_open() says whether that worked. Throws
    // Interrupted ("stopped by SIGTERM while waiting for a program to write
    // into FILE") when a signal ends the wait for a pipe's writer.
    explicit InputFile(const std::filesystem::path& file);
    ~InputFile() override;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    bool is_open() const { return descriptor_ >= 0; }
    // The system's error number when the open or a read failed, else 0.
    int error_number() const { return error_number_; }
    // Whether a signal ended a read: what came before it is all there is.
    bool interrupted() const { return interrupted_; }

protected:
    int_type underflow() override;

private:
    int descriptor_ = -1;
    int error_number_ = 0;
    bool interrupted_ = false;
    std::array<char, 64 * 1024> buffer_{};
};

}  // namespace bench
