// Folder files finished on worker threads; see background_writes.h.
#include "bench/outputs/folder/background_writes.h"

#include <exception>

namespace bench::folder {

void BackgroundWrites::complete(AtomicFile& file) {
    start([&file] { file.complete(); });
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
