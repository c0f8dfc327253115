// The sockets' system calls; see socket_system.h.
#include "bench/sources/feeds/socket_system.h"

#if defined(__linux__)
#include <array>
#include <fcntl.h>
#include <linux/sock_diag.h>
#include <sys/socket.h>
#elif defined(_WIN32)
#include <windows.h>
#endif

namespace bench::feeds {

#if defined(__linux__)

// Asio halves what Linux reports for SO_RCVBUF, to hide the doubling; the
// panel speaks of the buffer as the system (and net.core.rmem_max) counts it,
// so it asks the system itself.
void enlarge_receive_buffer(boost::asio::ip::udp::socket& socket, std::size_t wanted_bytes) {
    const int asked = static_cast<int>(wanted_bytes / 2);
    ::setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVBUF, &asked, sizeof asked);
    if (receive_buffer_bytes(socket) < wanted_bytes) {
        ::setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVBUFFORCE, &asked, sizeof asked);
    }
}

std::size_t receive_buffer_bytes(boost::asio::ip::udp::socket& socket) {
    int given = 0;
    socklen_t length = sizeof given;
    if (::getsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVBUF, &given, &length) != 0 || given < 0) return 0;
    return static_cast<std::size_t>(given);
}

std::uint64_t datagrams_dropped(boost::asio::ip::udp::socket& socket) {
    std::array<std::uint32_t, SK_MEMINFO_VARS> memory{};
    socklen_t length = sizeof memory;
    if (::getsockopt(socket.native_handle(), SOL_SOCKET, SO_MEMINFO, memory.data(), &length) != 0 ||
        length <= SK_MEMINFO_DROPS * sizeof(std::uint32_t)) {
        return 0;
    }
    return memory[SK_MEMINFO_DROPS];
}

void keep_from_child_programs(NativeSocket socket) {
    const int flags = ::fcntl(socket, F_GETFD);
    if (flags >= 0) ::fcntl(socket, F_SETFD, flags | FD_CLOEXEC);
}

#else

// Windows (and any other system) counts the buffer as it is asked and keeps
// no drop count; Asio's option serves.
void enlarge_receive_buffer(boost::asio::ip::udp::socket& socket, std::size_t wanted_bytes) {
    boost::system::error_code ignored;
    socket.set_option(boost::asio::socket_base::receive_buffer_size(static_cast<int>(wanted_bytes)), ignored);
}

std::size_t receive_buffer_bytes(boost::asio::ip::udp::socket& socket) {
    boost::asio::socket_base::receive_buffer_size given;
    boost::system::error_code error;
    socket.get_option(given, error);
    return !error && given.value() > 0 ? static_cast<std::size_t>(given.value()) : 0;
}

std::uint64_t datagrams_dropped(boost::asio::ip::udp::socket&) { return 0; }

#if defined(_WIN32)
// Winsock's sockets are inheritable handles unless told otherwise.
void keep_from_child_programs(NativeSocket socket) {
    ::SetHandleInformation(reinterpret_cast<HANDLE>(socket), HANDLE_FLAG_INHERIT, 0);
}
#else
void keep_from_child_programs(NativeSocket) {}
#endif

#endif

}  // namespace bench::feeds
