// The interfaces' IPv4 addresses from getifaddrs.
#include "bench/outputs/browser/interface_addresses.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

namespace bench::browser {
namespace {

// Walks the system's linked list of interface addresses and keeps each IPv4 one as text, while a
// guard object owns the list and frees it on every way out, even when a string's allocation
// throws.
struct InterfaceList {
    ifaddrs* list = nullptr;
    InterfaceList() {
        if (getifaddrs(&list) != 0) list = nullptr;
    }
    ~InterfaceList() {
        if (list != nullptr) freeifaddrs(list);
    }
    // A copy would free the same list twice.
    InterfaceList(const InterfaceList&) = delete;
    InterfaceList& operator=(const InterfaceList&) = delete;
};

}  // namespace

std::vector<std::string> interface_ipv4_addresses() {
    std::vector<std::string> hosts;
    const InterfaceList interfaces;
    for (const ifaddrs* entry = interfaces.list; entry != nullptr; entry = entry->ifa_next) {
        // An interface may come without an address, so the pointer is tested before the family.
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET) continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        if (inet_ntop(AF_INET, &address->sin_addr, text, sizeof text) == nullptr) continue;
        hosts.emplace_back(text);
    }
    return hosts;
}

}  // namespace bench::browser
