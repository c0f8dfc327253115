// A limit on the size of files the test process writes, so that a test can
// make a write fail the way a full disk fails it, also when run as root.
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace test_support {

// While it lives, every write beyond `bytes` into a file fails with EFBIG
// ("File too large") instead of raising SIGXFSZ.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : previous_signal_(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_signal_);
    }

private:
    rlimit saved_{};
    void (*previous_signal_)(int);
};

}  // namespace test_support
