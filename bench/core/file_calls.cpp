// The file calls on POSIX systems.
#include "bench/core/file_calls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bench::file_calls {

int open_file(const std::filesystem::path& file, Opening opening) {
    switch (opening) {
        case Opening::reading: return ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        case Opening::writing_new: return ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        case Opening::writing_over: return ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        case Opening::writing_device: return ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
    }
    return -1;
}

long read_some(int descriptor, char* bytes, std::size_t size) { return ::read(descriptor, bytes, size); }
long write_some(int descriptor, const char* bytes, std::size_t size) { return ::write(descriptor, bytes, size); }
bool cut_to(int descriptor, std::int64_t bytes) { return ::ftruncate(descriptor, static_cast<off_t>(bytes)) == 0; }
int sync_to_disk(int descriptor) { return ::fsync(descriptor); }
int close_file(int descriptor) { return ::close(descriptor); }
bool is_terminal(int descriptor) { return ::isatty(descriptor) != 0; }

void keep_permissions_of(const std::filesystem::path& like, int descriptor) {
    struct stat existing {};
    if (::stat(like.c_str(), &existing) == 0) ::fchmod(descriptor, existing.st_mode & 07777);
}

}  // namespace bench::file_calls
