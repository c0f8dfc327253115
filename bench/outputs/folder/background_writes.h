// The slow ends of a folder's files done on worker threads while the caller
// goes on: drawing a chart, encoding a picture as PNG, building a sound's
// bytes, and writing and syncing each of them, or syncing a file the caller
// has finished writing (a trace of many megabytes). Each file is one of the
// folder's (folder_write.h), opened by the caller's thread when the work is
// handed over, so that a path that cannot be written fails there and then as
// a write on the spot would; what fails on a worker is thrown when the
// caller waits for them all, before the folder is committed.
//
// The work runs on threads of its own and reads what it is given while the
// caller goes on: the caller keeps what a piece of work reads unchanged, and
// alive, until finish() (or the BackgroundWrites is gone).
#pragma once

#include <filesystem>
#include <future>
#include <span>
#include <utility>
#include <vector>

#include "bench/core/atomic_file.h"
#include "bench/core/folder_write.h"
#include "bench/render/renderer.h"
#include "bench/render/rgb_image.h"

namespace bench::folder {

class BackgroundWrites {
public:
    explicit BackgroundWrites(FolderWrite& folder) : folder_(folder) {}
    // Waits for the workers still running: they write into the folder's files.
    ~BackgroundWrites() { wait_for_all(); }
    BackgroundWrites(const BackgroundWrites&) = delete;
    BackgroundWrites& operator=(const BackgroundWrites&) = delete;

    // The folder's file `relative`, written by `fill(file)` on a worker, which
    // then syncs it. Opens the file now (throws FileWriteError when it cannot).
    template <typename Fill>
    void write_into(const std::filesystem::path& relative, Fill fill) {
        AtomicFile& file = folder_.open(relative);
        start([&file, fill = std::move(fill)]() mutable {
            fill(file);
            file.complete();
        });
    }

    // The bytes `make_bytes()` gives (a std::string or a std::vector<std::byte>),
    // made on a worker, into the folder's file `relative`.
    template <typename MakeBytes>
    void write(const std::filesystem::path& relative, MakeBytes make_bytes) {
        write_into(relative, [make_bytes = std::move(make_bytes)](AtomicFile& file) mutable {
            const auto bytes = make_bytes();
            file.write(std::as_bytes(std::span(bytes)));
        });
    }

    // The picture `draw()` gives, drawn on a worker, into `relative` as a PNG
    // (encode_png's bytes).
    template <typename Draw>
    void draw_png(const std::filesystem::path& relative, Draw draw) {
        write(relative, [draw = std::move(draw)]() mutable { return encode_png(draw()); });
    }

    // A picture drawn already, encoded on a worker.
    void write_png(const std::filesystem::path& relative, RgbImage picture) {
        write(relative, [picture = std::move(picture)] { return encode_png(picture); });
    }

    // Writes out and syncs `file`, one of the folder's, on a worker; the
    // caller writes nothing more into it.
    void complete(AtomicFile& file);

    // Waits for every piece of work handed over; throws the first failure in
    // the order they were handed over (a FileWriteError naming its file).
    void finish();

private:
    template <typename Work>
    void start(Work work) {
        pending_.push_back(std::async(std::launch::async, std::move(work)));
    }
    void wait_for_all() noexcept;

    FolderWrite& folder_;
    std::vector<std::future<void>> pending_;
};

}  // namespace bench::folder
