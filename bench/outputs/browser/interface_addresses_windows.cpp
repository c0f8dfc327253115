// The interfaces' IPv4 addresses from GetAdaptersAddresses.
#include "bench/outputs/browser/interface_addresses.h"

#include <winsock2.h>
#include <ws2tcpip.h>
#include <iphlpapi.h>

#include <vector>

namespace bench::browser {

// Asks Windows for its adapters in one buffer, enlarging it while the answer does not fit, then
// gathers as text the IPv4 unicast addresses of the adapters that are up. The adapter records and
// the addresses they point to lie inside that buffer, so it must outlive the walk.
std::vector<std::string> interface_ipv4_addresses() {
    constexpr ULONG flags = GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_DNS_SERVER;
    ULONG size = 16 * 1024;
    std::vector<unsigned char> buffer;
    // Starts as an overflow so that the loop makes its first call.
    ULONG result = ERROR_BUFFER_OVERFLOW;
    // The list may grow between the asking for its size and the reading.
    for (int attempt = 0; attempt < 3 && result == ERROR_BUFFER_OVERFLOW; ++attempt) {
        buffer.resize(size);
        // On overflow the call writes the size it needs into `size`, which the next turn
        // allocates.
        result = GetAdaptersAddresses(AF_INET, flags, nullptr, reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()),
                                      &size);
    }
    std::vector<std::string> hosts;
    // Reached also after a third overflow, or when there are no addresses to report: the list is
    // then empty.
    if (result != NO_ERROR) return hosts;
    for (auto* adapter = reinterpret_cast<const IP_ADAPTER_ADDRESSES*>(buffer.data()); adapter != nullptr;
         adapter = adapter->Next) {
        if (adapter->OperStatus != IfOperStatusUp) continue;
        for (const IP_ADAPTER_UNICAST_ADDRESS* unicast = adapter->FirstUnicastAddress; unicast != nullptr;
             unicast = unicast->Next) {
            const sockaddr* address = unicast->Address.lpSockaddr;
            if (address == nullptr || address->sa_family != AF_INET) continue;
            char text[INET_ADDRSTRLEN] = {};
            const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(address);
            if (inet_ntop(AF_INET, &ipv4->sin_addr, text, sizeof text) == nullptr) continue;
            hosts.emplace_back(text);
        }
    }
    return hosts;
}

}  // namespace bench::browser
