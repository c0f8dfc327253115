// The apps' TCP server and UDP sender on Boost.Asio; see app_links.h.
#include "bench/outputs/nmea/app_links.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ip/udp.hpp>

#include <array>
#include <charconv>
#include <stdexcept>

namespace bench::nmea {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using udp = asio::ip::udp;

// Carries the panel's sentences to glide computer apps and brings their lines back, over TCP or
// UDP behind one interface. A caller runs exchange once a frame, which sends, then reads what has
// arrived, and may follow it with greet for the apps that exchange reported as joined. Received
// bytes pass through a LineCutter, so both transports hand over whole lines. The io_context is
// never run: every socket call is a direct one on a non-blocking socket, with no handlers or
// threads, and "would block" means the work goes on in the next frame.
constexpr std::size_t read_chunk_bytes = 4096;
constexpr std::size_t max_datagram_bytes = 2048;

// Both codes mean "nothing to do just now", not a broken link, and which of them arrives depends
// on the platform.
bool would_block(const boost::system::error_code& error) {
    return error == asio::error::would_block || error == asio::error::try_again;
}

// Bytes of a stream or of datagrams cut into lines, each at most
// max_app_line_bytes: the rest of a longer line is skipped up to its end.
class LineCutter {
public:
    // State stays between calls, so a line split over two reads comes out whole: "$PO" and then
    // "V...\r\n" give one line. CR LF ends a line once, since the LF finds line_ already empty.
    void take(std::string_view bytes, std::vector<std::string>& lines, LinkCounts& counts) {
        for (char c : bytes) {
            if (c == '\n' || c == '\r') {
                if (!skipping_ && !line_.empty()) lines.push_back(line_);
                line_.clear();
                skipping_ = false;
            } else if (!skipping_) {
                // A line of exactly 200 bytes passes. The 201st byte counts the line as too long,
                // once, and drops the bytes already held too, so no cut-off sentence reaches the
                // caller.
                if (line_.size() == max_app_line_bytes) {
                    ++counts.lines_too_long;
                    skipping_ = true;
                    line_.clear();
                } else {
                    line_ += c;
                }
            }
        }
    }
    // A datagram ends its last line.
    void end(std::vector<std::string>& lines, LinkCounts& counts) { take("\n", lines, counts); }

private:
    // The line begun but not yet ended; it never grows beyond max_app_line_bytes.
    std::string line_;
    bool skipping_ = false;
};

// Listens on one port and keeps a list of clients, each with its own queue and line cutter, so a
// slow or broken app does not disturb the others.
class TcpServer final : public AppLink {
public:
    // The first failing step leaves its error and the later ones are passed by, so the message
    // names the real cause. The acceptor is made non-blocking here because accept_new calls accept
    // until it has nothing more to give.
    TcpServer(const std::string& address, std::uint16_t port) : acceptor_(context_) {
        boost::system::error_code error;
        const asio::ip::address listen_address = asio::ip::make_address(address, error);
        if (error) throw std::runtime_error("--nmea-out: '" + address + "' is no IP address to listen on");
        const tcp::endpoint endpoint(listen_address, port);
        acceptor_.open(endpoint.protocol(), error);
        // Must come before bind to have an effect; it lets a restarted program take the port while
        // old connections still linger in the system.
        if (!error) acceptor_.set_option(tcp::acceptor::reuse_address(true), error);
        if (!error) acceptor_.bind(endpoint, error);
        if (!error) acceptor_.listen(asio::socket_base::max_listen_connections, error);
        if (!error) acceptor_.non_blocking(true, error);
        if (error) throw std::runtime_error("--nmea-out: cannot listen on TCP " + address + ":" + std::to_string(port) + ": " + error.message());
        // The port is read back from the socket, so a request for port 0 shows the one the system
        // chose.
        description_ = "TCP port " + std::to_string(acceptor_.local_endpoint().port()) + " on " + address;
    }

    // Newcomers are taken in first and so get this frame's sentences as well. A client that fails
    // at one step is marked gone, and the later steps pass it by.
    void exchange(std::string_view sentences, std::vector<std::string>& lines, bool& joined) override {
        accept_new();
        // A client is fresh from the exchange that reports it until the next one begins; greet
        // relies on this and must run in between.
        for (Client& client : clients_) client.fresh = false;
        for (auto& client : clients_) {
            if (client.fresh_joined) {
                client.fresh = true;
                client.fresh_joined = false;
                joined = true;
            }
        }
        for (Client& client : clients_) {
            queue(client, sentences);
            flush(client);
            read(client, lines);
        }
        // Removal waits until the loops are done, because erasing inside them would upset the
        // iteration. A client lost during greet stays marked and leaves here in the next exchange.
        std::erase_if(clients_, [](const Client& client) { return client.gone; });
    }

    void greet(std::string_view sentences) override {
        for (Client& client : clients_) {
            if (!client.fresh) continue;
            queue(client, sentences);
            flush(client);
        }
    }

    std::string describe() const override { return description_; }
    std::uint16_t local_port() const override { return acceptor_.local_endpoint().port(); }
    const LinkCounts& counts() const override { return counts_; }

private:
    struct Client {
        explicit Client(tcp::socket made) : socket(std::move(made)) {}
        tcp::socket socket;
        // Bytes the socket has not yet taken; they may begin in the middle of a sentence after a
        // partial write.
        std::string queued;
        LineCutter cutter;
        // Set at birth and turned into `fresh` by the next exchange, so that each client is
        // reported as joined once.
        bool fresh_joined = true;
        bool fresh = false;
        bool gone = false;
    };

    // Empties the waiting list in one go, so several apps that connect between two frames all join
    // in the same exchange.
    void accept_new() {
        while (true) {
            boost::system::error_code error;
            tcp::socket socket(context_);
            acceptor_.accept(socket, error);
            if (error) return;   // none waiting (or a client gone before it was taken)
            // The connection is accepted even when there is no room: left alone, it would stay in
            // the waiting list and come up again each frame.
            if (clients_.size() >= max_clients) {
                ++counts_.clients_refused;
                continue;   // closed as it goes
            }
            socket.non_blocking(true, error);
            // A socket that stayed blocking could hold up the whole frame, so it is dropped here
            // and not counted as joined.
            if (error) continue;
            // Without this the system may hold small writes back to gather them, and the sentences
            // would arrive late. A failure costs only that delay, so the error is not looked at.
            socket.set_option(tcp::no_delay(true), error);
            ++counts_.clients_joined;
            clients_.emplace_back(std::move(socket));
        }
    }

    // Takes the block whole or lets the client go, so an app never sees a gap in the middle of its
    // stream.
    void queue(Client& client, std::string_view sentences) {
        if (client.gone || sentences.empty()) return;
        // The limit is on what is still unsent: 65,000 bytes waiting and 600 new ones make 65,600,
        // above 65,536, and the client goes. Reaching the limit exactly is allowed.
        if (client.queued.size() + sentences.size() > max_queued_bytes) {
            ++counts_.clients_let_go;
            client.gone = true;
            return;
        }
        client.queued += sentences;
    }

    void flush(Client& client) {
        while (!client.gone && !client.queued.empty()) {
            boost::system::error_code error;
            // The socket may take only part of the queue. What it took is erased, and the loop
            // offers the rest until the queue is empty or the socket is full; the remainder waits
            // for the next flush.
            const std::size_t sent = client.socket.write_some(asio::buffer(client.queued), error);
            if (would_block(error)) return;
            if (error) {
                client.gone = true;
                return;
            }
            counts_.bytes_sent += sent;
            client.queued.erase(0, sent);
        }
    }

    void read(Client& client, std::vector<std::string>& lines) {
        std::array<char, read_chunk_bytes> chunk;
        // The limit is checked before each read, so the last chunk may go past it by less than one
        // chunk. What is left stays in the system's buffer until the next frame, and a chattering
        // app cannot hold the loop.
        for (std::size_t read_bytes = 0; !client.gone && read_bytes < max_read_bytes_per_frame;) {
            boost::system::error_code error;
            const std::size_t got = client.socket.read_some(asio::buffer(chunk), error);
            if (would_block(error)) return;
            if (error) {   // the app closed its end, or the link broke
                client.gone = true;
                return;
            }
            client.cutter.take(std::string_view(chunk.data(), got), lines, counts_);
            read_bytes += got;
        }
    }

    // Declared before the acceptor and the clients because their sockets need it: it is built
    // before them and destroyed after them.
    asio::io_context context_;
    tcp::acceptor acceptor_;
    std::vector<Client> clients_;
    LinkCounts counts_;
    std::string description_;
};

// Sends to one fixed address and takes lines back on the same socket. UDP has no connection, so an
// absent app is no error and the link lives on.
class UdpSender final : public AppLink {
public:
    UdpSender(const std::string& host, std::uint16_t port) : socket_(context_) {
        boost::system::error_code error;
        udp::resolver resolver(context_);
        // The name lookup waits for its answer, which is why it happens once here and not in
        // exchange. IPv4 alone is asked for, to match the socket opened below, and the first
        // address found is used.
        const auto found = resolver.resolve(udp::v4(), host, std::to_string(port), error);
        if (error || found.empty()) throw std::runtime_error("--nmea-out: cannot find the host '" + host + "': " + error.message());
        app_ = *found.begin();
        socket_.open(udp::v4(), error);
        // Port 0 has the system pick a free port at once, so local_port has an answer before the
        // first datagram leaves.
        if (!error) socket_.bind(udp::endpoint(udp::v4(), 0), error);
        if (!error) socket_.non_blocking(true, error);
        if (error) throw std::runtime_error("--nmea-out: cannot open a UDP socket: " + error.message());
        description_ = "UDP to " + app_.address().to_string() + ":" + std::to_string(port);
    }

    void exchange(std::string_view sentences, std::vector<std::string>& lines, bool& joined) override {
        // Nobody announces himself over UDP, so the first exchange counts as the app's joining and
        // gets it one greeting.
        if (first_) joined = true;
        first_ = false;
        send(sentences);
        std::array<char, max_datagram_bytes> datagram;
        for (std::size_t read_bytes = 0; read_bytes < max_read_bytes_per_frame;) {
            boost::system::error_code error;
            // The sender's address is compared with the app's further down but its port is not, so
            // an app may answer from another socket than the one it listens on.
            udp::endpoint sender;
            const std::size_t got = socket_.receive_from(asio::buffer(datagram), sender, 0, error);
            if (would_block(error)) return;
            if (error) return;   // an earlier datagram found no app (ICMP): sentences go on all the same
            // Counted before the sender is looked at, so datagrams from other hosts use up the
            // frame's limit too.
            read_bytes += got;
            // Only the app's own host sets the instrument.
            if (sender.address() != app_.address()) continue;
            cutter_.take(std::string_view(datagram.data(), got), lines, counts_);
            cutter_.end(lines, counts_);
        }
    }

    void greet(std::string_view sentences) override { send(sentences); }
    std::string describe() const override { return description_; }
    std::uint16_t local_port() const override { return socket_.local_endpoint().port(); }
    const LinkCounts& counts() const override { return counts_; }

private:
    // One datagram per sentence, as NMEA over UDP goes.
    void send(std::string_view sentences) {
        while (!sentences.empty()) {
            const std::size_t end = sentences.find('\n');
            // Each piece keeps its line end: "A\r\nB\r\n" goes out as "A\r\n" and "B\r\n". A last
            // piece without one is sent as it stands.
            const std::string_view one = sentences.substr(0, end == std::string_view::npos ? sentences.size() : end + 1);
            sentences.remove_prefix(one.size());
            boost::system::error_code error;
            const std::size_t sent = socket_.send_to(asio::buffer(one.data(), one.size()), app_, 0, error);
            if (!error) counts_.bytes_sent += sent;   // a full buffer or no app there: this one is lost, as on a wire
        }
    }

    asio::io_context context_;
    udp::socket socket_;
    udp::endpoint app_;
    LineCutter cutter_;
    LinkCounts counts_;
    std::string description_;
    bool first_ = true;
};

// The whole text must be digits: "4353x" stops early and an empty text fails. Parsing into an
// unsigned lets 65536 be seen and refused before the cast could wrap it to 0.
std::uint16_t port_of(std::string_view text, std::string_view whole) {
    unsigned port = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (error != std::errc() || end != text.data() + text.size() || port == 0 || port > 65535) {
        throw std::invalid_argument("--nmea-out " + std::string(whole) + ": '" + std::string(text) + "' is no port (1 to 65535)");
    }
    return static_cast<std::uint16_t>(port);
}

}  // namespace

AppAddress parse_app_address(std::string_view text) {
    AppAddress address;
    std::string_view rest;
    if (text.starts_with("tcp:")) {
        rest = text.substr(4);
    } else if (text.starts_with("udp:")) {
        address.tcp = false;
        rest = text.substr(4);
    } else {
        throw std::invalid_argument("--nmea-out " + std::string(text) + ": give tcp:[ADDRESS:]PORT or udp:HOST:PORT");
    }
    // The last colon splits host from port, so an IPv6 address keeps its own colons:
    // "tcp:::1:4353" gives "::1" and 4353. Without a colon the rest is all port, and the host
    // stays empty.
    const std::size_t colon = rest.rfind(':');
    if (colon != std::string_view::npos) address.host = std::string(rest.substr(0, colon));
    if (!address.tcp && address.host.empty()) {
        throw std::invalid_argument("--nmea-out " + std::string(text) + ": UDP needs the app's HOST:PORT, e.g. udp:127.0.0.1:10110");
    }
    address.port = port_of(colon == std::string_view::npos ? rest : rest.substr(colon + 1), text);
    return address;
}

// An empty host can only be filled in for TCP; parse_app_address has already refused it for UDP.
std::unique_ptr<AppLink> open_app_link(const AppAddress& address, const std::string& default_listen) {
    if (address.tcp) return std::make_unique<TcpServer>(address.host.empty() ? default_listen : address.host, address.port);
    return std::make_unique<UdpSender>(address.host, address.port);
}

}  // namespace bench::nmea
