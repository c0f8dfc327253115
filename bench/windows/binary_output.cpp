// On Windows the bench writes its output byte for byte as on Linux: standard
// output and standard error in binary mode, so that a line ends in "\n" and
// not in "\r\n". Runs before main.
#include <fcntl.h>
#include <io.h>

#include <cstdio>

namespace {

[[maybe_unused]] const bool binary_output = [] {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    return true;
}();

}  // namespace
