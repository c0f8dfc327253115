// Resolving an endpoint to an IPv4 socket address; see ipv4_address.h.
#include "bench/sources/feeds/ipv4_address.h"

#include <cstring>
#include <netdb.h>
#include <sys/socket.h>

namespace bench::feeds {

// The hints admit AF_INET alone, so the first result found is a sockaddr_in and fits the copy
// below, which must come before freeaddrinfo releases the list.
sockaddr_in ipv4_address(const Endpoint& endpoint, int socket_type) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = socket_type;
    addrinfo* found = nullptr;
    const int status = getaddrinfo(endpoint.address.c_str(), nullptr, &hints, &found);
    if (status != 0 || found == nullptr) {
        throw FeedError("address '" + endpoint.address + "' does not resolve to an IPv4 address: " + gai_strerror(status));
    }
    sockaddr_in address{};
    std::memcpy(&address, found->ai_addr, sizeof address);
    freeaddrinfo(found);
    // The lookup was given no service, so the port is filled in here, in network byte order.
    address.sin_port = htons(endpoint.port);
    return address;
}

}  // namespace bench::feeds
