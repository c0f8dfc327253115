// The file calls on Windows: the C runtime's descriptors, wide file names.
#include "bench/core/file_calls.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <algorithm>
#include <limits>

namespace bench::file_calls {
namespace {

constexpr int always = _O_BINARY | _O_NOINHERIT;

// The runtime's reads and writes take at most an unsigned int's worth at once.
unsigned int at_most_once(std::size_t size) {
    return static_cast<unsigned int>(std::min<std::size_t>(size, std::numeric_limits<int>::max()));
}

}  // namespace

int open_file(const std::filesystem::path& file, Opening opening) {
    switch (opening) {
        case Opening::reading: return ::_wopen(file.c_str(), _O_RDONLY | always);
        case Opening::writing_new: return ::_wopen(file.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | always, _S_IREAD | _S_IWRITE);
        case Opening::writing_over: return ::_wopen(file.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | always, _S_IREAD | _S_IWRITE);
        case Opening::writing_device: return ::_wopen(file.c_str(), _O_WRONLY | always);
    }
    return -1;
}

long read_some(int descriptor, char* bytes, std::size_t size) { return ::_read(descriptor, bytes, at_most_once(size)); }
long write_some(int descriptor, const char* bytes, std::size_t size) { return ::_write(descriptor, bytes, at_most_once(size)); }
bool cut_to(int descriptor, std::int64_t bytes) { return ::_chsize_s(descriptor, bytes) == 0; }
int sync_to_disk(int descriptor) { return ::_commit(descriptor); }
int close_file(int descriptor) { return ::_close(descriptor); }
bool is_terminal(int descriptor) { return ::_isatty(descriptor) != 0; }
void keep_permissions_of(const std::filesystem::path&, int) {}

}  // namespace bench::file_calls
