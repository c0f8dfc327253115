// The IPv4 addresses of the machine's network interfaces, as text, in the
// order the system lists them: the hosts a tablet may reach the page on.
// getifaddrs on Linux, GetAdaptersAddresses on Windows; none when the list
// cannot be read.
#pragma once

#include <string>
#include <vector>

namespace bench::browser {

std::vector<std::string> interface_ipv4_addresses();

}  // namespace bench::browser
