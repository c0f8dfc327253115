// The UDP socket over loopback: datagrams arrive whole with their sender,
// nothing waiting is no datagram, and a port in use is named.
#include <gtest/gtest.h>

#include "bench/sources/feeds/udp_socket.h"

namespace bench::feeds {
namespace {

TEST(UdpSocket, DatagramsArriveWholeWithTheirSender) {
    UdpSocket listener = UdpSocket::bound({"127.0.0.1", 0});
    UdpSocket sender = UdpSocket::bound({"127.0.0.1", 0});
    EXPECT_FALSE(listener.receive());
    const std::string big(60000, 'z');
    for (const std::string& bytes : {std::string("glider-panel-1,0\n"), std::string(), big}) {
        EXPECT_FALSE(sender.send_to({"127.0.0.1", listener.local_port()}, bytes));
        std::optional<ReceivedDatagram> received = listener.receive();
        ASSERT_TRUE(received);
        EXPECT_EQ(received->bytes, bytes);
        EXPECT_EQ(received->sender, (Endpoint{"127.0.0.1", sender.local_port()}));
    }
    EXPECT_FALSE(listener.receive());
}

TEST(UdpSocket, APortInUseIsNamed) {
    UdpSocket first = UdpSocket::bound({"127.0.0.1", 0});
    try {
        UdpSocket::bound({"127.0.0.1", first.local_port()});
        ADD_FAILURE() << "bound twice";
    } catch (const FeedError& error) {
        EXPECT_NE(std::string(error.what()).find("cannot listen on 127.0.0.1:" + std::to_string(first.local_port())), std::string::npos)
            << error.what();
    }
}

}  // namespace
}  // namespace bench::feeds
