// Resolving an endpoint to an IPv4 address; see ipv4_address.h.
#include "bench/sources/feeds/ipv4_address.h"

namespace bench::feeds {
namespace {

boost::asio::ip::address_v4 ipv4_address(boost::asio::io_context& context, const std::string& address) {
    const auto unresolved = [&](const std::string& why) {
        return FeedError("address '" + address + "' does not resolve to an IPv4 address: " + why);
    };
    // The system's resolver takes no name for the local host; a feed names its address.
    if (address.empty()) throw unresolved("no address given");
    boost::asio::ip::udp::resolver resolver(context);
    boost::system::error_code error;
    // No flags: an address is taken whether or not an interface has one of its family configured.
    const auto found = resolver.resolve(boost::asio::ip::udp::v4(), address, "", boost::asio::ip::resolver_base::flags(), error);
    if (error) throw unresolved(error.message());
    if (found.empty()) throw unresolved("no address found");
    return found.begin()->endpoint().address().to_v4();
}

}  // namespace

boost::asio::ip::udp::endpoint udp_endpoint(boost::asio::io_context& context, const Endpoint& endpoint) {
    return {ipv4_address(context, endpoint.address), endpoint.port};
}

boost::asio::ip::tcp::endpoint tcp_endpoint(boost::asio::io_context& context, const Endpoint& endpoint) {
    return {ipv4_address(context, endpoint.address), endpoint.port};
}

}  // namespace bench::feeds
