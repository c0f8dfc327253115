// Folder files finished on worker threads; see background_writes.h.
#include "bench/folder/background_writes.h"

#include <exception>
#include <utility>

#include "bench/render/renderer.h"

namespace bench::folder {

void BackgroundWrites::write_png(const std::filesystem::path& relative, RgbImage picture) {
    AtomicFile& file = folder_.open(relative);
    pending_.push_back(std::async(std::launch::async, [&file, picture = std::move(picture)] {
        file.write(encode_png(picture));
        file.complete();
    }));
}

void BackgroundWrites::complete(AtomicFile& file) {
    pending_.push_back(std::async(std::launch::async, [&file] { file.complete(); }));
}

void BackgroundWrites::finish() {
    std::exception_ptr first_failure;
    // Every worker is waited for, even after one failed: none may outlive the files it writes.
    for (std::future<void>& work : pending_) {
        try {
            work.get();
        } catch (...) {
            if (!first_failure) first_failure = std::current_exception();
        }
    }
    pending_.clear();
    if (first_failure) std::rethrow_exception(first_failure);
}

void BackgroundWrites::wait_for_all() noexcept {
    for (std::future<void>& work : pending_) {
        if (work.valid()) work.wait();
    }
}

}  // namespace bench::folder
