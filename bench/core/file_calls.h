// The calls on file descriptors the bench makes, alike on POSIX systems
// (file_calls.cpp) and on Windows (file_calls_windows.cpp): files opened
// binary and kept from child programs. Each returns what its system call
// returns, errno set on failure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace bench::file_calls {

enum class Opening {
    reading,          // an existing file
    writing_new,      // a file that must not be there yet
    writing_over,     // a file made empty, or new
    writing_device,   // an existing file (a device such as /dev/null) written as it is
};

int open_file(const std::filesystem::path& file, Opening opening);        // the descriptor, or -1
long read_some(int descriptor, char* bytes, std::size_t size);            // bytes read, 0 at the end, or -1
long write_some(int descriptor, const char* bytes, std::size_t size);     // bytes written, or -1
bool cut_to(int descriptor, std::int64_t bytes);                          // the file ends after `bytes`
int sync_to_disk(int descriptor);                                         // 0 once the file is on the disk
int close_file(int descriptor);                                           // 0, or -1
bool is_terminal(int descriptor);
// A new file takes the permissions of the file `like` it replaces, where the system has them.
void keep_permissions_of(const std::filesystem::path& like, int descriptor);

}  // namespace bench::file_calls
