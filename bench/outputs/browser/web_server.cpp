// The browser panel's HTTP and WebSocket server. Boost.Beast's headers are
// heavy: they are included here only.
#include "bench/outputs/browser/web_server.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "bench/outputs/browser/connection_limits.h"
#include "bench/outputs/browser/panel_page.h"
#include "bench/outputs/browser/request_host.h"
#include "bench/script/json_line.h"

namespace bench::browser {
namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;
using namespace std::chrono_literals;

// A request's line and headers, counted here on the bytes however they arrive:
// Beast's own limit applies to each piece it is handed, not to their sum.
constexpr std::size_t header_limit_bytes = 8 * 1024;
// The most one read adds to the buffer before the header limit is looked at again.
constexpr std::size_t read_piece_bytes = 4 * 1024;
constexpr std::size_t message_limit_bytes = 256;        // a viewer's messages are a few words
constexpr auto request_timeout = 5s;                    // to send a request's headers, from the connection or the last answer
constexpr auto answer_timeout = 15s;                    // to take an answer, or to finish a WebSocket handshake
constexpr auto viewer_idle_timeout = 60s;               // a viewer that answers no ping for this long is gone
constexpr auto closing_time = 300ms;                    // for the viewers to hear that the panel has ended
constexpr std::string_view websocket_path = "/ws";

// A steady clock, so that a change of the computer's time does not shift the ages ConnectionLimits
// is given.
std::int64_t steady_now_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// An address as request_host compares it: "192.168.1.20", "::ffff:192.168.1.20".
std::string address_text(const tcp::endpoint& endpoint) { return endpoint.address().to_string(); }

bool from_loopback(const tcp::endpoint& endpoint) {
    const net::ip::address address = endpoint.address();
    if (address.is_v6() && address.to_v6().is_v4_mapped()) {
        return net::ip::make_address_v4(net::ip::v4_mapped, address.to_v6()).is_loopback();
    }
    return address.is_loopback();
}

}  // namespace

// Handlers run on the one thread that runs `io`, so connections and sessions need no locks of
// their own. `sessions` is the exception: send reads it on its caller's thread, under
// sessions_mutex. The maps hold weak pointers; a session is kept alive by its pending handlers and
// ends when the last of them is gone.
struct WebServer::Impl : ViewerLink {
    class Connection;
    class HttpSession;
    class ViewerSession;

    // Must outlive the server: sessions still open at the end call panel.leave while `io` is
    // destroyed.
    BrowserPanel& panel;
    bool loopback = true;
    // The port really bound, set before the thread starts and only read afterwards; Host and
    // Origin are checked against it.
    std::uint16_t port = 0;
    ConnectionLimits limits;                                          // the server's thread only
    std::map<ConnectionId, std::weak_ptr<HttpSession>> http_sessions;  // the server's thread only
    std::mutex sessions_mutex;
    std::map<ViewerId, std::weak_ptr<ViewerSession>> sessions;
    // Destroyed before the members above, so that sessions ending with it still find them.
    net::io_context io{1};
    tcp::acceptor acceptor{io};
    // Made on the server's thread when the server shuts down; empty until then.
    std::optional<net::steady_timer> stop_timer;
    std::thread thread;

    explicit Impl(BrowserPanel& browser_panel) : panel(browser_panel) {}

    void accept();
    void send(ViewerId viewer, std::shared_ptr<const std::string> message, bool binary) override;
    void close_all();
};

// One open connection's place, held while it lives.
class WebServer::Impl::Connection {
public:
    Connection(Impl& server, ConnectionId id) : server_(server), id_(id) {}
    // Gives the place back to the limits, however the connection ended. Neither `limits` nor
    // `http_sessions` is locked, so this has to run on the server's thread, or after that thread
    // has been joined.
    ~Connection() {
        server_.limits.closed(id_);
        server_.http_sessions.erase(id_);
    }
    // A copy would give the same place back twice. The connection is handed from HttpSession to
    // ViewerSession by its unique_ptr instead.
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    ConnectionId id() const { return id_; }
    // No longer a page load that a newcomer may put out.
    void became_viewer() {
        server_.limits.viewer(id_);
        // Without its entry here accept can no longer find the connection to put it out.
        server_.http_sessions.erase(id_);
    }

private:
    Impl& server_;
    ConnectionId id_;
};

// A viewer's WebSocket: its messages in, its frames out. Text messages (the
// greeting) go in order; of the frames only the latest waits.
class WebServer::Impl::ViewerSession : public std::enable_shared_from_this<ViewerSession> {
public:
    ViewerSession(Impl& server, beast::tcp_stream&& stream, std::unique_ptr<Connection> connection,
                  BrowserPanel::Admission admission)
        : server_(server), socket_(std::move(stream)), connection_(std::move(connection)),
          admission_(std::move(admission)) {}

    // A refused viewer never joined, so it has nothing to leave. A joined one leaves even when its
    // handshake failed; erasing an entry that was never made does nothing. The panel is called
    // before the lock is taken, so it is not entered with sessions_mutex held.
    ~ViewerSession() {
        if (admission_.verdict != BrowserPanel::Admission::Verdict::joined) return;
        server_.panel.leave(admission_.viewer);
        const std::lock_guard lock(server_.sessions_mutex);
        server_.sessions.erase(admission_.viewer);
    }

    // Apart from the constructor because shared_from_this works only once a shared_ptr owns the
    // session. The options are set before async_accept so that they cover the handshake too.
    void start(http::request<http::empty_body> request) {
        websocket::stream_base::timeout timeouts{};
        timeouts.handshake_timeout = answer_timeout;
        timeouts.idle_timeout = viewer_idle_timeout;
        // Pings go out on a quiet connection, so a viewer that has nothing to say but still
        // answers them is not cut off by the idle timeout.
        timeouts.keep_alive_pings = true;
        socket_.set_option(timeouts);
        socket_.read_message_max(message_limit_bytes);
        socket_.auto_fragment(false);
        socket_.async_accept(request, [self = shared_from_this()](beast::error_code error) { self->accepted(error); });
    }

    // Runs on the server's thread. If frames 5 and 6 arrive while 4 is being written, 6 replaces 5
    // and 5 is never sent, so a slow viewer skips frames and does not build up a backlog. Texts
    // are all kept, in order. Once a close is asked for, new messages are dropped.
    void queue(std::shared_ptr<const std::string> message, bool binary) {
        if (close_reason_) return;
        if (binary) {
            latest_frame_ = std::move(message);
        } else {
            texts_.push_back(std::move(message));
        }
        write_next();
    }

    // The first reason given stands. Texts already waiting still go out before the close; a
    // waiting frame does not.
    void close(websocket::close_code code, std::string_view reason) {
        if (close_reason_) return;
        close_reason_ = websocket::close_reason(code, reason);
        write_next();
    }

private:
    void accepted(beast::error_code error) {
        // Returning starts no new handler, so the last reference goes with this one, and the
        // destructor gives up the viewer's place.
        if (error) return;
        if (admission_.verdict != BrowserPanel::Admission::Verdict::joined) {
            // Said over the WebSocket, which the page reads, and not as an HTTP answer, which it cannot.
            const bool later = admission_.verdict == BrowserPanel::Admission::Verdict::full;
            texts_.push_back(std::make_shared<const std::string>(
                json_text({{"refused", admission_.reason}, {"retry", later}}, JsonLayout::compact)));
            // close_reason_ stays unset for now: write_next sends the refusal, finds nothing left
            // when it is called again, and closes then. A full panel gives try_again_later,
            // another refusal policy_error.
            close_after_writing_ = later ? websocket::close_code::try_again_later : websocket::close_code::policy_error;
            write_next();
            return;
        }
        {
            const std::lock_guard lock(server_.sessions_mutex);
            // From here send can find the session. It is entered only after the handshake, so
            // nothing is written to a socket that is not yet a WebSocket.
            server_.sessions[admission_.viewer] = weak_from_this();
        }
        // The greeting still comes first: a message sent from another thread in the meantime is
        // posted to `io` and waits until this handler has returned.
        texts_.push_back(std::make_shared<const std::string>(admission_.hello));
        write_next();
        read_next();
    }

    // One read at a time, as Beast requires; the next is started by received once the buffer is
    // empty.
    void read_next() {
        socket_.async_read(incoming_, [self = shared_from_this()](beast::error_code error, std::size_t) {
            self->received(error);
        });
    }

    void received(beast::error_code error) {
        // A malformed frame, an oversized message, a closed connection: Beast has closed it or is closing it.
        if (error) return;
        const std::string text = beast::buffers_to_string(incoming_.data());
        // async_read appends to the buffer, so without this the next message would be joined to
        // this one.
        incoming_.consume(incoming_.size());
        // A binary message is refused before the panel sees it. After a refusal no further read is
        // started, so messages behind the bad one are not handled.
        if (!socket_.got_text() || !server_.panel.receive(admission_.viewer, text)) {
            close(websocket::close_code::policy_error, "not a message the panel takes");
            return;
        }
        read_next();
    }

    // Texts first, then the latest frame; a close once all texts are out.
    void write_next() {
        // Beast allows one write at a time. While one is under way callers only leave their
        // message in the queue, and the write's handler calls here again to take the next.
        if (writing_ || close_sent_) return;
        std::shared_ptr<const std::string> message;
        bool binary = false;
        if (!texts_.empty()) {
            message = std::move(texts_.front());
            texts_.pop_front();
        } else if (latest_frame_ && !close_reason_) {
            // The move leaves latest_frame_ null, so the same frame is not sent twice.
            message = std::move(latest_frame_);
            binary = true;
        } else {
            // Reached with no text waiting and no frame that may be sent: the moment for a refusal
            // to turn into a close.
            if (close_after_writing_ && !close_reason_) close_reason_ = websocket::close_reason(*close_after_writing_);
            if (close_reason_) {
                // Keeps a later call from closing twice or writing after the close.
                close_sent_ = true;
                socket_.async_close(*close_reason_, [self = shared_from_this()](beast::error_code) {});
            }
            return;
        }
        writing_ = true;
        // Sets the kind of the message about to be written, so it belongs just before the write:
        // frames are binary, texts are text.
        socket_.binary(binary);
        // net::buffer only points at the string; the handler's copy of `message` keeps it alive
        // until the write is done.
        socket_.async_write(net::buffer(*message),
                            [self = shared_from_this(), message](beast::error_code error, std::size_t) {
                                self->writing_ = false;
                                if (error) return;
                                self->write_next();
                            });
    }

    Impl& server_;
    websocket::stream<beast::tcp_stream> socket_;
    // Holds the connection's place in the limits for as long as the viewer lasts.
    std::unique_ptr<Connection> connection_;
    BrowserPanel::Admission admission_;
    beast::flat_buffer incoming_;
    std::deque<std::shared_ptr<const std::string>> texts_;
    std::shared_ptr<const std::string> latest_frame_;
    std::optional<websocket::close_reason> close_reason_;
    bool writing_ = false;
    bool close_sent_ = false;
    std::optional<websocket::close_code> close_after_writing_;   // a refusal: closed once it is said
};

// A connection before it becomes a viewer's: requests read and answered one after another.
class WebServer::Impl::HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    // The place is held from the start, so it is given back even if the session never reads a
    // request.
    HttpSession(Impl& server, tcp::socket&& socket, ConnectionId id)
        : server_(server), stream_(std::move(socket)), connection_(std::make_unique<Connection>(server, id)) {
        beast::error_code error;
        arrived_at_ = address_text(stream_.socket().local_endpoint(error));
    }

    void read_next() {
        // Marks the connection as idle from now, which lets the limits choose it to make room for
        // a newcomer.
        server_.limits.waiting(connection_->id(), steady_now_ms());
        // A Beast parser reads one message, so a new request needs a new parser. buffer_ is left
        // as it is: it may already hold the start of the next request.
        parser_.emplace();
        parser_->header_limit(static_cast<std::uint32_t>(header_limit_bytes));
        // No request here needs a body; one that brings a body ends as body_limit, and read_done
        // closes it without an answer.
        parser_->body_limit(0);
        request_bytes_ = 0;
        // One deadline for the whole request, not renewed in parse: a client that sends a byte now
        // and then still has five seconds in all.
        stream_.expires_after(request_timeout);
        parse();
    }

    // A newcomer takes this connection's place while it waits for a request.
    void put_out() {
        beast::error_code ignored;
        // The pending read then fails, read_done shuts the session down, and its place is freed as
        // it ends, so nothing is freed here.
        stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
        stream_.socket().close(ignored);
    }

private:
    // What the buffer holds goes to the parser; more is read until the request is whole.
    void parse() {
        beast::error_code error;
        std::size_t used = 0;
        if (buffer_.size() > 0) {
            used = parser_->put(buffer_.data(), error);
            // Only what the parser used is dropped; the rest stays and is offered again together
            // with the next piece.
            buffer_.consume(used);
            request_bytes_ += used;
        }
        // Covers an empty buffer too, where the parser was not called at all.
        if (used == 0 && !error) error = http::error::need_more;
        if (error == http::error::need_more) {
            // Bytes already parsed count together with those still waiting: 8000 parsed and 200
            // waiting make 8200, over the 8192 allowed, so no more is read.
            if (request_bytes_ + buffer_.size() >= header_limit_bytes) {
                read_done(http::error::header_limit);
                return;
            }
            stream_.async_read_some(buffer_.prepare(read_piece_bytes),
                                    [self = shared_from_this()](beast::error_code failed, std::size_t bytes) {
                                        // Bytes are taken over before the error is looked at; on a
                                        // failed read that is usually 0.
                                        self->buffer_.commit(bytes);
                                        // An end in the middle of a request is a partial message
                                        // even if the parser could accept it as complete; an end
                                        // before any request is the ordinary close of a kept
                                        // connection.
                                        if (failed == net::error::eof && self->parser_->got_some()) {
                                            self->parser_->put_eof(failed);
                                            if (!failed) failed = http::error::partial_message;
                                        } else if (failed == net::error::eof) {
                                            failed = http::error::end_of_stream;
                                        }
                                        if (failed) {
                                            self->read_done(failed);
                                        } else {
                                            self->parse();
                                        }
                                    });
            return;
        }
        if (!error && !parser_->is_done()) {
            parse();   // the header is done and a body would follow: the parser's body limit answers
            return;
        }
        read_done(error);
    }

    void read_done(beast::error_code error) {
        // From here the connection is being answered and no longer waits for a request, so the
        // limits are told.
        if (connection_) server_.limits.busy(connection_->id());
        // Nobody is left to answer, or the request went over a limit: these end without an answer.
        // Any other error is a malformed request and gets a 400.
        if (error == http::error::end_of_stream || error == beast::error::timeout ||
            error == http::error::header_limit || error == http::error::buffer_overflow ||
            error == http::error::body_limit ||
            error == http::error::partial_message || error == net::error::operation_aborted ||
            error == net::error::connection_reset || error == net::error::eof) {
            shut();
            return;
        }
        if (error) {
            // Not kept alive: after a malformed request there is no telling where the next one
            // begins in the buffer.
            answer(http::status::bad_request, "text/plain; charset=utf-8", "a malformed request\n", false);
            return;
        }
        // Refers into parser_, which stays in place until read_next makes a new one after the
        // answer is written.
        const http::request<http::empty_body>& request = parser_->get();
        // Comes before the path and the upgrade are looked at, so pages and WebSockets are held to
        // the same rule.
        if (!panel_host(request[http::field::host], arrived_at_, server_.port)) {
            answer(http::status::forbidden, "text/plain; charset=utf-8",
                   "this panel answers only at localhost, 127.0.0.1, [::1] or the address it is reached at, "
                   "with its port\n",
                   request.keep_alive());
            return;
        }
        const std::string_view target(request.target().data(), request.target().size());
        const std::string_view path = path_of(target);
        if (websocket::is_upgrade(request)) {
            upgrade(target, path);
            return;
        }
        // HEAD is let through as well; answer sends it the headers alone.
        if (request.method() != http::verb::get && request.method() != http::verb::head) {
            answer(http::status::method_not_allowed, "text/plain; charset=utf-8", "the panel takes GET only\n",
                   request.keep_alive());
            return;
        }
        // The pages are given out without looking at the query; it is read at the upgrade, where
        // the panel decides on admission.
        if (path == "/" || path == "/index.html") {
            answer(http::status::ok, "text/html; charset=utf-8", panel_page_html(), request.keep_alive());
        } else if (path == "/panel.js") {
            answer(http::status::ok, "text/javascript; charset=utf-8", panel_page_script(), request.keep_alive());
        } else {
            answer(http::status::not_found, "text/plain; charset=utf-8", "no such page on the panel\n",
                   request.keep_alive());
        }
    }

    void upgrade(std::string_view target, std::string_view path) {
        // Taken out of the parser because the WebSocket handshake needs the whole request. The
        // answers below do not keep the connection alive.
        http::request<http::empty_body> request = parser_->release();
        if (path != websocket_path) {
            answer(http::status::not_found, "text/plain; charset=utf-8", "no such page on the panel\n", false);
            return;
        }
        // A page of another origin may not work the panel through the user's browser.
        const auto origin = request.find(http::field::origin);
        // Browsers send an Origin with a WebSocket handshake, so a page is held to this check. A
        // client that sends none goes on to the admission below.
        if (origin != request.end()) {
            const std::string_view value(origin->value().data(), origin->value().size());
            if (!panel_origin(value, request[http::field::host], arrived_at_, server_.port)) {
                answer(http::status::forbidden, "text/plain; charset=utf-8", "a page of another site\n", false);
                return;
            }
        }
        // A refusal does not stop the upgrade: the session is started either way, and
        // ViewerSession tells the page why once the handshake is done.
        BrowserPanel::Admission admission = server_.panel.admit(query_of(target));
        // The request's five-second deadline would otherwise still run and cut the viewer off;
        // from here the WebSocket's own timeouts apply.
        stream_.expires_never();
        // Has to come before the next statement, which moves connection_ away and leaves it null.
        // This session then ends when the current handler returns.
        connection_->became_viewer();
        std::make_shared<ViewerSession>(server_, std::move(stream_), std::move(connection_), std::move(admission))
            ->start(std::move(request));
    }

    // Sends one answer, then reads the next request or shuts the connection down. `body` is
    // copied, so it need not outlive the call.
    void answer(http::status status, std::string_view type, std::string_view body, bool keep_alive) {
        auto response = std::make_shared<http::response<http::string_body>>(status, 11);
        response->set(http::field::server, "glider-panel");
        response->set(http::field::content_type, type);
        response->set(http::field::cache_control, "no-store");
        response->set("X-Content-Type-Options", "nosniff");
        // The page's address can carry the key in its query; this keeps the browser from passing
        // that address on as a referrer.
        response->set("Referrer-Policy", "no-referrer");
        response->set("X-Frame-Options", "DENY");
        // Scripts may come only from the panel itself, so an inline script added to the page would
        // not run, while inline styles do. A new kind of resource in the page needs its own entry
        // here.
        response->set("Content-Security-Policy",
                      "default-src 'none'; script-src 'self'; style-src 'unsafe-inline'; connect-src 'self' ws: wss:; "
                      "img-src 'self' blob: data:; frame-ancestors 'none'");
        // A malformed request may have no method to read yet, hence the test that the header is
        // done.
        const bool head = parser_ && parser_->is_header_done() && parser_->get().method() == http::verb::head;
        response->body() = head ? std::string() : std::string(body);
        // Taken from `body`, not from the response: a HEAD answer is empty but states the length a
        // GET would have.
        response->content_length(body.size());
        response->keep_alive(keep_alive);
        stream_.expires_after(answer_timeout);
        // The handler holds `response` because async_write only refers to it. read_next waits for
        // the end of the write, so answers go out in the order of their requests.
        http::async_write(stream_, *response, [self = shared_from_this(), response](beast::error_code error, std::size_t) {
            if (error || !response->keep_alive()) {
                self->shut();
                return;
            }
            self->read_next();
        });
    }

    void shut() {
        beast::error_code ignored;
        // Only the sending side ends here, so the client gets what was written and then the end.
        // The socket itself closes when the session is destroyed.
        stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
    }

    Impl& server_;
    beast::tcp_stream stream_;
    // Null once the connection has become a viewer's.
    std::unique_ptr<Connection> connection_;
    std::string arrived_at_;   // the address the connection came in on
    beast::flat_buffer buffer_;
    std::size_t request_bytes_ = 0;   // of the request being read, given to the parser
    std::optional<http::request_parser<http::empty_body>> parser_;
};

// Keeps one accept pending: the handler deals with a connection and then calls accept again, until
// closing the acceptor aborts it.
void WebServer::Impl::accept() {
    acceptor.async_accept([this](beast::error_code error, tcp::socket socket) {
        if (error == net::error::operation_aborted) return;   // the server is closing
        beast::error_code unknown;
        // The peer may be gone already, and then its address cannot be read; such a socket gets no
        // place and closes as the handler returns.
        const tcp::endpoint from = error ? tcp::endpoint() : socket.remote_endpoint(unknown);
        if (!error && !unknown) {
            const ConnectionLimits::Admission place = limits.open(address_text(from), from_loopback(from), steady_now_ms());
            // One answer from the limits can both name a connection to put out and give the
            // newcomer a place, so the two are handled one after the other.
            if (place.evict) {
                // Found by its id each time: a session that ends takes its entry with it.
                if (const auto found = http_sessions.find(*place.evict); found != http_sessions.end()) {
                    if (auto waiting = found->second.lock()) waiting->put_out();
                }
                http_sessions.erase(*place.evict);
            }
            if (place.id) {
                // The map keeps only a weak pointer; the read started below is what keeps the
                // session alive.
                auto session = std::make_shared<HttpSession>(*this, std::move(socket), *place.id);
                http_sessions[*place.id] = session;
                session->read_next();
            } else {
                // No place: the socket is closed without an HTTP answer.
                beast::error_code ignored;
                socket.close(ignored);
            }
        }
        accept();
    });
}

// May be called from any thread. The lock covers the lookup alone; the socket is touched only by
// the posted handler, on the server's thread. A viewer that has gone, or whose handshake is not
// finished, is not found and the message is dropped.
void WebServer::Impl::send(ViewerId viewer, std::shared_ptr<const std::string> message, bool binary) {
    // Declared outside the locked block: a session's destructor takes sessions_mutex itself, so a
    // last reference must not be dropped while it is held.
    std::shared_ptr<ViewerSession> session;
    {
        const std::lock_guard lock(sessions_mutex);
        const auto found = sessions.find(viewer);
        if (found != sessions.end()) session = found->second.lock();
    }
    if (!session) return;
    // The session moves into the handler, so that it ends, if it ends, on the server's thread.
    net::post(io, [session = std::move(session), message = std::move(message), binary]() mutable {
        session->queue(std::move(message), binary);
    });
}

// Runs on the server's thread, as it touches the acceptor and the sessions. Closing the acceptor
// aborts the pending accept, which ends the accept loop.
void WebServer::Impl::close_all() {
    beast::error_code ignored;
    acceptor.close(ignored);
    // The sessions are gathered under the lock and closed after it: a session that ended inside
    // the loop would wait in its destructor for the same mutex.
    std::vector<std::shared_ptr<ViewerSession>> open;
    {
        const std::lock_guard lock(sessions_mutex);
        for (const auto& [id, session] : sessions) {
            if (auto alive = session.lock()) open.push_back(std::move(alive));
        }
    }
    for (const auto& session : open) session->close(websocket::close_code::going_away, "the panel has ended");
}

// Throws if it cannot listen, before the panel is attached or the thread started, so a failure
// leaves nothing running.
WebServer::WebServer(BrowserPanel& panel, const WebServerOptions& options) : impl_(std::make_unique<Impl>(panel)) {
    Impl& server = *impl_;
    const std::string where = options.address + " port " + std::to_string(options.port);
    beast::error_code error;
    // Reads an IP address only and looks up no names: "localhost" is refused here.
    const net::ip::address address = net::ip::make_address(options.address, error);
    if (error) throw std::runtime_error("cannot serve the panel on " + options.address + ": not an IP address");
    const tcp::endpoint endpoint(address, options.port);
    server.acceptor.open(endpoint.protocol(), error);
    // Lets a restarted panel take its port again while connections of the previous run are still
    // winding down. Each step runs only if those before it worked, so `error` holds the first
    // failure.
    if (!error) server.acceptor.set_option(net::socket_base::reuse_address(true), error);
    if (!error) server.acceptor.bind(endpoint, error);
    if (!error) server.acceptor.listen(net::socket_base::max_listen_connections, error);
    if (error) throw std::runtime_error("cannot serve the panel on " + where + ": " + error.message());
    server.loopback = address.is_loopback();
    // Asked of the socket because port 0 lets the system choose one. Must be known before the
    // first request, whose Host is compared with it.
    server.port = server.acceptor.local_endpoint().port();
    panel.attach(&server);
    // Only queues the first accept; handlers start with io.run below, when the port and the
    // panel's link are already set.
    server.accept();
    // The reference stays good if the WebServer moves its pointer, as Impl lives on the heap; the
    // destructor joins the thread before Impl goes.
    server.thread = std::thread([&server] {
        while (true) {
            try {
                // Returns normally once `io` is stopped. After an exception from a handler, run
                // may be called again without a restart, so the loop carries on with the other
                // connections.
                server.io.run();
                return;
            } catch (const std::exception&) {
                // A handler's failure ends its connection only.
            }
        }
    });
}

// The panel is detached first, then the closing is posted to the server's thread, which owns the
// sockets. The timer gives the close messages 300 ms to go out before `io` stops, so this takes
// about that long even with no viewer. Sessions left over are destroyed with `io`, after the join.
WebServer::~WebServer() {
    Impl& server = *impl_;
    impl_->panel.attach(nullptr);
    net::post(server.io, [&server] {
        server.close_all();
        server.stop_timer.emplace(server.io, closing_time);
        server.stop_timer->async_wait([&server](beast::error_code) { server.io.stop(); });
    });
    server.thread.join();
}

// The port really bound, also when the options asked for port 0.
std::uint16_t WebServer::port() const { return impl_->port; }

bool WebServer::loopback_only() const { return impl_->loopback; }

}  // namespace bench::browser
