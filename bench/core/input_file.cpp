// Reading a file or a pipe with waits a signal ends; see input_file.h.
#include "bench/core/input_file.h"

#include <cerrno>

#include "bench/core/file_calls.h"
#include "bench/core/interrupt_request.h"

namespace bench {

InputFile::InputFile(const std::filesystem::path& file) {
    while (true) {
        descriptor_ = file_calls::open_file(file, file_calls::Opening::reading);
        if (descriptor_ >= 0) return;
        if (errno != EINTR) break;
        // A signal came while the open waited for a pipe's writer.
        if (InterruptRequest::requested()) {
            throw Interrupted("stopped by " + InterruptRequest::signal_name() + " while waiting for a program to write into " +
                              file.string());
        }
    }
    error_number_ = errno;
}

InputFile::~InputFile() {
    if (descriptor_ >= 0) file_calls::close_file(descriptor_);
}

InputFile::int_type InputFile::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (descriptor_ < 0 || interrupted_ || error_number_ != 0) return traits_type::eof();
    while (true) {
        const long count = file_calls::read_some(descriptor_, buffer_.data(), buffer_.size());
        if (count > 0) {
            setg(buffer_.data(), buffer_.data(), buffer_.data() + count);
            return traits_type::to_int_type(buffer_[0]);
        }
        if (count == 0) return traits_type::eof();
        // A stop cuts a wait short with EINTR, or on Windows with a cancelled read.
        if (errno != EINTR && !InterruptRequest::requested()) {
            error_number_ = errno;
            return traits_type::eof();
        }
        if (InterruptRequest::requested()) {
            interrupted_ = true;
            return traits_type::eof();
        }
    }
}

}  // namespace bench
