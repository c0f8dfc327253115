// Files the bench writes (pictures, traces, summaries, sound, recordings) are
// written whole or not at all: into a temporary file beside the target, which
// replaces the target only once everything is written and flushed. A write
// that fails leaves whatever was at the target untouched and says why.
#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace bench {

// A file that cannot be written: the message names the file and the reason
// ("out/plot.png: cannot write: No space left on device"). Exit code 2.
struct FileWriteError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One file being written. Nothing appears at the target until commit(); an
// AtomicFile destroyed without commit() removes its temporary file and leaves
// the target as it was.
//
// A target that already exists as a character device or a FIFO (/dev/null, a
// pipe) is written into directly: it is not a file to replace. A directory as
// target is an error. A symbolic link is followed: the file it names is
// replaced and the link stays.
class AtomicFile {
public:
    // Creates the temporary file; throws FileWriteError when it cannot.
    explicit AtomicFile(std::filesystem::path target);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Appends bytes; throws FileWriteError on the first failure.
    void write(std::span<const std::byte> bytes);
    void write(std::string_view text) { write(std::as_bytes(std::span(text.data(), text.size()))); }

    // Flushes, syncs and closes the temporary file and renames it over the
    // target; throws FileWriteError (and leaves the target untouched) when any
    // of that fails.
    void commit();

    // The first half of commit(): flushes, syncs and closes the temporary
    // file, which stays beside the target until commit() renames it (or the
    // AtomicFile goes, and the temporary with it). Lets several files be
    // written completely before any of them replaces its target.
    void complete();

    const std::filesystem::path& target() const { return target_; }

private:
    void flush_buffer();
    void write_all(std::span<const std::byte> bytes);
    [[noreturn]] void fail(const std::string& what, int error_number) const;

    std::filesystem::path target_;       // as the caller named it, for messages
    std::filesystem::path destination_;  // what is replaced: the target, or the file its link names
    std::filesystem::path temporary_;    // empty when writing straight into a device or FIFO
    int descriptor_ = -1;
    bool completed_ = false;
    std::string buffer_;
};

// Whether `filename` is one of the temporary names an AtomicFile gives
// (".plot.png.tmp-1a2b3c4d"): what a write that was killed leaves behind.
bool is_temporary_name(const std::string& filename);

// Writes a whole file from one block of bytes or text.
void write_file_atomically(const std::filesystem::path& target, std::span<const std::byte> bytes);
void write_file_atomically(const std::filesystem::path& target, std::string_view text);

}  // namespace bench
