// Writing a folder's files as one; see folder_write.h.
#include "bench/core/folder_write.h"

#include <system_error>

namespace bench {

FolderWrite::FolderWrite(std::filesystem::path folder, const std::vector<std::filesystem::path>& subfolders)
    : folder_(std::move(folder)) {
    std::vector<std::filesystem::path> folders{folder_};
    for (const std::filesystem::path& subfolder : subfolders) folders.push_back(folder_ / subfolder);
    for (const std::filesystem::path& path : folders) {
        std::error_code error;
        std::filesystem::create_directories(path, error);
        if (error) throw FileWriteError(path.string() + ": cannot make the folder: " + error.message());
        // A write killed before it could clean up (SIGKILL, a power cut) left these.
        for (const auto& entry : std::filesystem::directory_iterator(path, error)) {
            if (is_temporary_name(entry.path().filename().string()) && entry.is_regular_file(error)) {
                std::filesystem::remove(entry.path(), error);
            }
        }
    }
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
    for (const auto& file : files_) file->commit();
    for (const std::filesystem::path& relative : to_remove_) {
        if (written_.count(relative) != 0) continue;
        std::error_code error;
        std::filesystem::remove(folder_ / relative, error);
        if (error) throw FileWriteError((folder_ / relative).string() + ": cannot remove the earlier file: " + error.message());
    }
    files_.clear();
}

std::string folder_left_as_it_was(const std::filesystem::path& folder) {
    return "; nothing written, " + (folder / "").string() + " is as it was";
}

}  // namespace bench
