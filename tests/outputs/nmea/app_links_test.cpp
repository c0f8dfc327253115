// The apps' links at their limits, frame by frame as the loop calls them
// (no clock: each exchange is one frame): a client that never reads is let go
// while the others get every sentence, a 10 KB line is skipped and counted
// without costing the lines after it, and apps beyond the limit are refused
// and counted while a place freed by a leaving app is taken again. A link
// that waited for an app would hang these tests rather than fail them.
#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ip/udp.hpp>
#include <boost/asio/write.hpp>

#include <list>
#include <string>
#include <vector>

#include "bench/outputs/nmea/app_links.h"

namespace {

using namespace bench::nmea;
namespace asio = boost::asio;
using tcp = asio::ip::tcp;

// On any free port.
std::unique_ptr<AppLink> tcp_server() { return open_app_link({true, "127.0.0.1", 0}, "127.0.0.1"); }

// One frame's sentences, about a kilobyte, numbered so that a gap shows.
std::string frame_sentences(int frame) {
    std::string text;
    for (int i = 0; i < 12; ++i) text += "$PTEST," + std::to_string(frame) + "," + std::string(70, 'x') + "*00\r\n";
    return text;
}

struct Exchanged {
    std::vector<std::string> lines;
    bool joined = false;
};

Exchanged one_frame(AppLink& link, std::string_view sentences = {}) {
    Exchanged out;
    link.exchange(sentences, out.lines, out.joined);
    return out;
}

// An app on the TCP server's port that reads whatever has come, never waiting.
class TcpApp {
public:
    TcpApp(asio::io_context& context, std::uint16_t port, std::optional<int> receive_buffer_bytes = std::nullopt) : socket_(context) {
        socket_.open(tcp::v4());
        if (receive_buffer_bytes) socket_.set_option(asio::socket_base::receive_buffer_size(*receive_buffer_bytes));
        socket_.connect({asio::ip::make_address("127.0.0.1"), port});
        socket_.non_blocking(true);
    }
    // What came since the last call; `closed` is set when the panel closed its end.
    std::string take(bool* closed = nullptr) {
        std::string got;
        char chunk[16384];
        boost::system::error_code error;
        while (std::size_t n = socket_.read_some(asio::buffer(chunk), error)) got.append(chunk, n);
        if (closed) *closed = error == asio::error::eof;
        return got;
    }
    void send(std::string_view text) { asio::write(socket_, asio::buffer(text)); }

private:
    tcp::socket socket_;
};

TEST(AppLinks, AClientThatNeverReadsIsLetGoWhileTheOthersGetEveryFrame) {
    asio::io_context context;
    const auto link = tcp_server();
    TcpApp reader(context, link->local_port());
    TcpApp sleeper(context, link->local_port(), 4096);   // a small window: the kernel holds little for it

    std::string received;
    constexpr int most_frames = 20000;   // 20 MB offered: far beyond any socket buffer and the queue
    int frame = 0;
    for (; frame < most_frames && link->counts().clients_let_go == 0; ++frame) {
        one_frame(*link, frame_sentences(frame));
        received += reader.take();
    }
    EXPECT_EQ(link->counts().clients_let_go, 1u) << "a client that never reads must not hold sentences without bound";
    EXPECT_LT(frame, most_frames);

    for (int more = 0; more < 50; ++more, ++frame) {
        one_frame(*link, frame_sentences(frame));
        received += reader.take();
    }
    std::string expected;
    for (int i = 0; i < frame; ++i) expected += frame_sentences(i);
    for (int drain = 0; drain < 100 && received.size() < expected.size(); ++drain) {
        one_frame(*link);
        received += reader.take();
    }
    EXPECT_EQ(received.size(), expected.size());
    EXPECT_TRUE(received == expected) << "the reading app missed or reordered sentences";
    EXPECT_EQ(link->counts().clients_let_go, 1u) << "the app that reads is kept";
}

TEST(AppLinks, ATenKilobyteLineIsSkippedAndCountedAndTheNextLineStillReads) {
    const std::string good = "$PFLX2,1.5,,,,,,*00";
    const std::string huge = "$PFLX2," + std::string(10 * 1024, '9');

    asio::io_context context;
    const auto server = tcp_server();
    TcpApp app(context, server->local_port());
    one_frame(*server);
    // In pieces over several frames, as a stream may bring it.
    const std::string stream = huge + "\r\n" + good + "\r\n";
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < stream.size(); at += 3000) {
        app.send(stream.substr(at, 3000));
        for (std::string& line : one_frame(*server).lines) lines.push_back(std::move(line));
    }
    EXPECT_EQ(lines, std::vector<std::string>{good}) << "no piece of the long line may pass as a line";
    EXPECT_EQ(server->counts().lines_too_long, 1u);

    // Over UDP the long line is one datagram, bigger than the panel reads.
    asio::ip::udp::socket udp_app(context, asio::ip::udp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    const auto sender = open_app_link({false, "127.0.0.1", udp_app.local_endpoint().port()}, "");
    const asio::ip::udp::endpoint panel(asio::ip::make_address("127.0.0.1"), sender->local_port());
    udp_app.send_to(asio::buffer(huge + "\r\n"), panel);
    udp_app.send_to(asio::buffer(good + "\r\n"), panel);
    EXPECT_EQ(one_frame(*sender).lines, std::vector<std::string>{good});
    EXPECT_EQ(sender->counts().lines_too_long, 1u);
}

TEST(AppLinks, AppsBeyondTheLimitAreRefusedAndCountedAndALeavingAppsPlaceIsTaken) {
    asio::io_context context;
    const auto link = tcp_server();
    std::list<TcpApp> apps;
    constexpr std::size_t beyond = 3;
    for (std::size_t i = 0; i < max_clients + beyond; ++i) apps.emplace_back(context, link->local_port());
    EXPECT_TRUE(one_frame(*link, "$PTEST,1*00\r\n").joined);
    EXPECT_EQ(link->counts().clients_joined, max_clients);
    EXPECT_EQ(link->counts().clients_refused, beyond);

    std::size_t served = 0;
    std::size_t closed_count = 0;
    for (TcpApp& app : apps) {
        bool closed = false;
        const std::string got = app.take(&closed);
        if (got == "$PTEST,1*00\r\n") ++served;
        if (closed) ++closed_count;
    }
    EXPECT_EQ(served, max_clients);
    EXPECT_EQ(closed_count, beyond) << "a refused app is told at once, by its connection closing";

    apps.pop_front();   // the first app, one that was served, leaves
    one_frame(*link);
    apps.emplace_back(context, link->local_port());
    one_frame(*link, "$PTEST,2*00\r\n");
    EXPECT_EQ(apps.back().take(), "$PTEST,2*00\r\n") << "the place of an app that left is free again";
    EXPECT_EQ(link->counts().clients_joined, max_clients + 1);
    EXPECT_EQ(link->counts().clients_refused, beyond);
}

}  // namespace
