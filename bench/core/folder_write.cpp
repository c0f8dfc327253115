// Writing a folder's files as one; see folder_write.h.
#include "bench/core/folder_write.h"

#include <cerrno>
#include <system_error>

#include "bench/core/interrupt_request.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace bench {
namespace {

// Makes `folder` and the folders above it that are missing; appends those it made to `made`, outermost first.
void make_folders(const std::filesystem::path& folder, std::vector<std::filesystem::path>& made) {
    std::error_code error;
    const auto status = std::filesystem::status(folder, error);
    if (std::filesystem::is_directory(status)) return;
    if (std::filesystem::exists(status)) throw FileWriteError(folder.string() + ": is a file, not a folder");
    const std::filesystem::path above = folder.parent_path();
    if (!above.empty() && above != folder && folder.has_relative_path()) make_folders(above, made);
    if (std::filesystem::create_directory(folder, error)) made.push_back(folder);
    if (error) throw FileWriteError(folder.string() + ": cannot make the folder: " + error.message());
}

}  // namespace

FolderWrite::FolderWrite(std::filesystem::path folder, const std::vector<std::filesystem::path>& subfolders)
    : folder_(std::move(folder)) {
    std::vector<std::filesystem::path> folders{folder_};
    for (const std::filesystem::path& subfolder : subfolders) folders.push_back(folder_ / subfolder);
    try {
        for (const std::filesystem::path& path : folders) make_folders(path, made_);
#ifndef _WIN32
        // The lock keeps two runs from removing each other's temporaries as
        // a killed write's, and from mixing two flights in one folder.
        lock_descriptor_ = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (lock_descriptor_ < 0) throw FileWriteError(folder_.string() + ": cannot open the folder: " + std::generic_category().message(errno));
        if (::flock(lock_descriptor_, LOCK_EX | LOCK_NB) != 0) {
            const int error_number = errno;
            if (error_number == EWOULDBLOCK) {
                throw FileWriteError((folder_ / "").string() + ": another panel is writing into this folder now; not written");
            }
            throw FileWriteError(folder_.string() + ": cannot lock the folder: " + std::generic_category().message(error_number));
        }
#endif
    } catch (...) {
        abandon();
        throw;
    }
    for (const std::filesystem::path& path : folders) {
        std::error_code error;
        // A write killed before it could clean up (SIGKILL, a power cut) left these.
        for (const auto& entry : std::filesystem::directory_iterator(path, error)) {
            if (is_temporary_name(entry.path().filename().string()) && entry.is_regular_file(error)) {
                std::filesystem::remove(entry.path(), error);
            }
        }
    }
}

FolderWrite::~FolderWrite() { abandon(); }

void FolderWrite::abandon() {
    files_.clear();   // their temporaries go first, so that the folders are empty
    if (!committed_) {
        std::error_code ignored;
        for (auto made = made_.rbegin(); made != made_.rend(); ++made) std::filesystem::remove(*made, ignored);
    }
#ifndef _WIN32
    if (lock_descriptor_ >= 0) ::close(lock_descriptor_);
    lock_descriptor_ = -1;
#endif
}

AtomicFile& FolderWrite::open(const std::filesystem::path& relative) {
    files_.push_back(std::make_unique<AtomicFile>(folder_ / relative));
    written_.insert(relative.lexically_normal());
    return *files_.back();
}

void FolderWrite::write(const std::filesystem::path& relative, std::span<const std::byte> bytes) {
    AtomicFile& file = open(relative);
    file.write(bytes);
    file.complete();
}

void FolderWrite::write(const std::filesystem::path& relative, std::string_view text) {
    write(relative, std::as_bytes(std::span(text.data(), text.size())));
}

void FolderWrite::remove_at_commit(const std::filesystem::path& relative) { to_remove_.insert(relative.lexically_normal()); }

void FolderWrite::commit() {
    for (const auto& file : files_) file->complete();
    if (InterruptRequest::requested()) {
        throw Interrupted("stopped by " + InterruptRequest::signal_name() + " with its files made, before they moved in" +
                          folder_left_as_it_was(folder_));
    }
    committed_ = true;
    for (const auto& file : files_) file->commit();
    for (const std::filesystem::path& relative : to_remove_) {
        if (written_.count(relative) != 0) continue;
        std::error_code error;
        std::filesystem::remove(folder_ / relative, error);
        if (error) throw FileWriteError((folder_ / relative).string() + ": cannot remove the earlier file: " + error.message());
    }
    abandon();   // nothing left to abandon but the lock: the next write may begin
}

std::string folder_left_as_it_was(const std::filesystem::path& folder) {
    return "; nothing written, " + (folder / "").string() + " is as it was";
}

std::optional<std::string> finished_before_the_stop(const std::filesystem::path& folder) {
    if (!InterruptRequest::requested()) return std::nullopt;
    return InterruptRequest::signal_name() + " came as " + (folder / "").string() + " was written: finished before the stop";
}

}  // namespace bench
