// The slow ends of a folder's files done on worker threads while the caller
// goes on: a picture's PNG encoding, writing and sync, and the sync of a file
// the caller has finished writing (a trace of many megabytes). Each file is
// one of the folder's (folder_write.h), opened by the caller's thread when it
// is handed over, so that a path that cannot be written fails there and then
// as a write on the spot would; what fails on a worker is thrown when the
// caller waits for them all, before the folder is committed.
#pragma once

#include <filesystem>
#include <future>
#include <vector>

#include "bench/core/atomic_file.h"
#include "bench/core/folder_write.h"
#include "bench/render/rgb_image.h"

namespace bench::folder {

class BackgroundWrites {
public:
    explicit BackgroundWrites(FolderWrite& folder) : folder_(folder) {}
    // Waits for the workers still running: they write into the folder's files.
    ~BackgroundWrites() { wait_for_all(); }
    BackgroundWrites(const BackgroundWrites&) = delete;
    BackgroundWrites& operator=(const BackgroundWrites&) = delete;

    // `picture` into the folder's file `relative` as a PNG, the same bytes as
    // encode_png's. Opens the file now (throws FileWriteError when it cannot);
    // encodes, writes and syncs it on a worker.
    void write_png(const std::filesystem::path& relative, RgbImage picture);

    // Writes out and syncs `file`, one of the folder's, on a worker; the
    // caller writes nothing more into it.
    void complete(AtomicFile& file);

    // Waits for every piece of work handed over; throws the first failure in
    // the order they were handed over (a FileWriteError naming its file).
    void finish();

private:
    void wait_for_all() noexcept;

    FolderWrite& folder_;
    std::vector<std::future<void>> pending_;
};

}  // namespace bench::folder
