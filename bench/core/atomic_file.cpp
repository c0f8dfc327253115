// Writing a file whole or not at all; see atomic_file.h.
#include "bench/core/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <system_error>

#include "bench/core/file_calls.h"

namespace bench {
namespace {

constexpr std::size_t buffer_bytes = 64 * 1024;
constexpr int temporary_name_attempts = 32;

std::string reason(int error_number) { return std::generic_category().message(error_number); }

// ".plot.png.tmp-1a2b3c4d" beside the destination: hidden, and on the same
// file system so that the rename is one step.
std::filesystem::path temporary_name(const std::filesystem::path& destination, std::uint32_t salt) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%08x", salt);
    return destination.parent_path() / ("." + destination.filename().string() + ".tmp-" + suffix);
}

}  // namespace

AtomicFile::AtomicFile(std::filesystem::path target) : target_(std::move(target)), destination_(target_) {
    const auto& name = target_.native();
    if (name.empty()) throw FileWriteError("no file name given to write to");
    if (name.find(std::filesystem::path::value_type{}) != name.npos)
        throw FileWriteError("file name with a NUL byte: '" + target_.string() + "'");
    if (!target_.has_filename()) throw FileWriteError(target_.string() + ": names a folder, not a file");

    std::error_code error;
    const auto link = std::filesystem::symlink_status(target_, error);
    if (std::filesystem::is_symlink(link) && std::filesystem::exists(target_, error)) {
        destination_ = std::filesystem::canonical(target_, error);
        if (error) fail("cannot follow the link", error.value());
    }
    const auto status = std::filesystem::status(destination_, error);
    if (std::filesystem::is_directory(status)) throw FileWriteError(target_.string() + ": is a folder, not a file");
    if (std::filesystem::is_character_file(status) || std::filesystem::is_fifo(status)) {
        descriptor_ = file_calls::open_file(destination_, file_calls::Opening::writing_device);
        if (descriptor_ < 0) fail("cannot open", errno);
        return;
    }
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        throw FileWriteError(target_.string() + ": is neither a regular file nor a device; not replaced");

    std::random_device entropy;
    for (int attempt = 0; attempt < temporary_name_attempts && descriptor_ < 0; ++attempt) {
        temporary_ = temporary_name(destination_, entropy());
        descriptor_ = file_calls::open_file(temporary_, file_calls::Opening::writing_new);
        if (descriptor_ < 0 && errno != EEXIST) {
            const int error_number = errno;
            temporary_.clear();
            const std::filesystem::path folder = destination_.parent_path().empty() ? "." : destination_.parent_path();
            throw FileWriteError(target_.string() + ": cannot write (no new file in " + folder.string() +
                                 ": " + reason(error_number) + ")");
        }
    }
    if (descriptor_ < 0) {
        temporary_.clear();
        throw FileWriteError(target_.string() + ": cannot write (no free temporary name beside it)");
    }
    // A replaced file keeps its permissions; a new one has the umask's.
    if (std::filesystem::is_regular_file(status)) file_calls::keep_permissions_of(destination_, descriptor_);
    buffer_.reserve(buffer_bytes);
}

AtomicFile::~AtomicFile() {
    if (descriptor_ >= 0) file_calls::close_file(descriptor_);
    if (!temporary_.empty()) {
        std::error_code ignored;
        std::filesystem::remove(temporary_, ignored);
    }
}

void AtomicFile::fail(const std::string& what, int error_number) const {
    throw FileWriteError(target_.string() + ": " + what + ": " + reason(error_number));
}

void AtomicFile::write(std::span<const std::byte> bytes) {
    if (descriptor_ < 0) throw FileWriteError(target_.string() + ": write after the file was closed");
    if (buffer_.size() + bytes.size() > buffer_bytes) flush_buffer();
    if (bytes.size() >= buffer_bytes) {
        // A whole picture or sound goes to the file as it is, not through the buffer.
        write_all(bytes);
    } else {
        buffer_.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
}

void AtomicFile::flush_buffer() {
    write_all(std::as_bytes(std::span(buffer_.data(), buffer_.size())));
    buffer_.clear();
}

void AtomicFile::write_all(std::span<const std::byte> bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const long result = file_calls::write_some(descriptor_, reinterpret_cast<const char*>(bytes.data()) + written, bytes.size() - written);
        if (result < 0 && errno == EINTR) continue;
        if (result < 0) fail("cannot write", errno);
        if (result == 0) fail("cannot write", EIO);
        written += static_cast<std::size_t>(result);
    }
}

void AtomicFile::complete() {
    if (completed_) return;
    if (descriptor_ < 0) throw FileWriteError(target_.string() + ": committed twice");
    flush_buffer();
    // A device or a pipe has nothing to sync.
    if (!temporary_.empty() && file_calls::sync_to_disk(descriptor_) != 0) fail("cannot write", errno);
    const int closed = file_calls::close_file(descriptor_);
    descriptor_ = -1;
    if (closed != 0) fail("cannot write", errno);
    completed_ = true;
}

void AtomicFile::commit() {
    if (completed_ && temporary_.empty()) throw FileWriteError(target_.string() + ": committed twice");
    complete();
    if (temporary_.empty()) return;
    std::error_code error;
    std::filesystem::rename(temporary_, destination_, error);
    if (error) fail("cannot replace the file", error.value());
    temporary_.clear();
}

bool is_temporary_name(const std::string& filename) {
    const std::string marker = ".tmp-";
    const std::size_t at = filename.rfind(marker);
    if (filename.size() < 2 || filename.front() != '.' || at == std::string::npos || at < 2) return false;
    const std::string salt = filename.substr(at + marker.size());
    return salt.size() == 8 && salt.find_first_not_of("0123456789abcdef") == std::string::npos;
}

void write_file_atomically(const std::filesystem::path& target, std::span<const std::byte> bytes) {
    AtomicFile file(target);
    file.write(bytes);
    file.commit();
}

void write_file_atomically(const std::filesystem::path& target, std::string_view text) {
    AtomicFile file(target);
    file.write(text);
    file.commit();
}

}  // namespace bench
