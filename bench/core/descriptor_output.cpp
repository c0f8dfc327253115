// Writing standard output and remembering a failure; see descriptor_output.h.
#include "bench/core/descriptor_output.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "bench/core/file_calls.h"

namespace bench {

DescriptorOutput::DescriptorOutput(int descriptor, bool line_by_line) : descriptor_(descriptor), line_by_line_(line_by_line) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

DescriptorOutput::~DescriptorOutput() { send(); }

std::optional<std::string> DescriptorOutput::failure() const {
    if (error_number_ == 0) return std::nullopt;
    return std::generic_category().message(error_number_);
}

bool DescriptorOutput::send() {
    const char* next = pbase();
    const char* const end = pptr();
    while (next < end && error_number_ == 0) {
        const long written = file_calls::write_some(descriptor_, next, static_cast<std::size_t>(end - next));
        if (written > 0) next += written;
        else if (written < 0 && errno == EINTR) continue;
        else error_number_ = written < 0 ? errno : EIO;
    }
    // What could not go is dropped: the failure is what the user hears of.
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return error_number_ == 0;
}

DescriptorOutput::int_type DescriptorOutput::overflow(int_type next) {
    if (!send()) return traits_type::eof();
    if (traits_type::eq_int_type(next, traits_type::eof())) return traits_type::not_eof(next);
    *pptr() = traits_type::to_char_type(next);
    pbump(1);
    if (line_by_line_ && traits_type::to_char_type(next) == '\n' && !send()) return traits_type::eof();
    return next;
}

std::streamsize DescriptorOutput::xsputn(const char* bytes, std::streamsize count) {
    std::streamsize taken = 0;
    while (taken < count) {
        if (pptr() == epptr() && !send()) return taken;
        const std::streamsize room = epptr() - pptr();
        const std::streamsize part = count - taken < room ? count - taken : room;
        std::memcpy(pptr(), bytes + taken, static_cast<std::size_t>(part));
        pbump(static_cast<int>(part));
        taken += part;
    }
    if (line_by_line_ && std::memchr(bytes, '\n', static_cast<std::size_t>(count)) != nullptr && !send()) return taken;
    return error_number_ == 0 ? taken : 0;
}

int DescriptorOutput::sync() { return send() ? 0 : -1; }

bool is_terminal(int descriptor) { return file_calls::is_terminal(descriptor); }

}  // namespace bench
