// The feed options and the source they name; see feed_command_options.h.
#include "bench/sources/feeds/feed_command_options.h"

#include <charconv>
#include <chrono>

#include "bench/sources/feeds/protocol_registry.h"
#include "bench/sources/feeds/tcp_line_source.h"
#include "bench/sources/feeds/timed_line_player.h"

namespace bench::feeds {
namespace {

// Turns the command line's feed options into a ready FeedSource. The --feed text goes through the
// same parser twice: once in the option's check, so that a bad value is refused while the command
// line is read, and again in make_feed_source, which builds from the parsed choice. Recordings and
// timed files return early with sources of their own; UDP and TCP feeds share the tail, where the
// source is wrapped in a SimulatorFeed and, if asked, given a recording to write. Options that do
// not go together end in FeedError before a file or socket is opened.
constexpr std::string_view file_prefix = "file:";

// The whole text must be the number: from_chars stops at the first character that is no digit, so
// "49000x" leaves `end` short of the text's end and is refused. `feed` is the full --feed value
// and serves only the message.
std::uint16_t read_port(std::string_view text, std::string_view feed) {
    unsigned port = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || port == 0 || port > 65535) {
        throw FeedError("'" + std::string(feed) + "': '" + std::string(text) + "' is no port (1 to 65535)");
    }
    return static_cast<std::uint16_t>(port);
}

std::string choices() { return protocol_names() + " (with :PORT and the like, see --feed help), file:FILE or help"; }

// Callers build `what` before the call even when `given` is false, so the expression for the
// message must be valid in both cases.
void refuse(bool given, const std::string& what) {
    if (given) throw FeedError(what);
}

}  // namespace

FeedChoice parse_feed_choice(std::string_view text) {
    // Tested before the registry is asked, so that "file" is never looked up as a protocol name.
    if (text.starts_with(file_prefix)) {
        if (text.size() == file_prefix.size()) throw FeedError("'file:' names no recording (file:FILE)");
        return RecordingChoice{std::string(text.substr(file_prefix.size()))};
    }
    const std::size_t colon = text.find(':');
    const ProtocolDescriptor* protocol = protocol_named(text.substr(0, colon));
    if (protocol == nullptr) throw FeedError("'" + std::string(text) + "' is not a feed: " + choices());
    const std::string_view rest = colon == std::string_view::npos ? std::string_view{} : text.substr(colon + 1);
    // Tells "NAME" from "NAME:", which both leave `rest` empty. The first keeps the protocol's
    // default port; the second goes to read_port() with an empty text and is refused.
    const bool bare = colon == std::string_view::npos;
    SimulatorChoice choice{protocol, {std::string(default_listen_address), protocol->default_port}, {}};
    switch (protocol->transport) {
        case Transport::udp_listen:
            if (!bare) choice.endpoint.port = read_port(rest, text);
            break;
        case Transport::udp_subscribe:
        case Transport::tcp_connect:
            if (!bare) {
                const std::size_t host_end = rest.rfind(':');
                if (host_end != std::string_view::npos) {
                    if (host_end == 0) throw FeedError("'" + std::string(text) + "': no host before the port");
                    choice.endpoint.address = std::string(rest.substr(0, host_end));
                }
                choice.endpoint.port = read_port(host_end == std::string_view::npos ? rest : rest.substr(host_end + 1), text);
            }
            break;
        case Transport::timed_file:
            // Refuses both "NAME" and "NAME:". The name was cut at the first colon only, so a
            // file's path may hold colons itself.
            if (rest.empty()) throw FeedError("'" + std::string(text) + "' names no file (" + std::string(protocol->name) + ":FILE)");
            choice.file = std::string(rest);
            break;
    }
    return choice;
}

// CLI11 keeps references to the fields and fills them when the command is parsed, so `options`
// must outlive that parse.
void add_feed_options(CLI::App& command, FeedCommandOptions& options) {
    command.add_option("--feed", options.feed,
                       "data from a simulator instead of the built-in flight: NAME[:PORT] of a protocol (" + protocol_names() +
                           "), file:FILE (a recording), or help (the protocols and their ports)")
        ->type_name("FEED")
        ->check([](const std::string& value) {
            // "help" names no feed and would fail the parser below; an empty string tells CLI11
            // that the value is good.
            if (value == feed_help) return std::string();
            try {
                // Called only for the error it may throw, whose text becomes CLI11's message; the
                // choice itself is parsed again in make_feed_source().
                parse_feed_choice(value);
                return std::string();
            } catch (const FeedError& error) {
                return std::string(error.what());
            }
        });
    command.add_option("--listen", options.listen,
                       "the address the feed listens on (default 127.0.0.1; 0.0.0.0 opens it to every network: a "
                       "simulator on another computer)")
        ->type_name("ADDRESS");
    command.add_option("--send-port", options.send_port,
                       "where a simulator that listens takes the knobs' settings (FlightGear's input port; default: the feed's port + 1)")
        ->type_name("PORT")
        ->check(CLI::Range(1, 65535));
    command.add_option("--record", options.record, "save the feed's datagrams with their arrival times, as they come")->type_name("FILE");
}

std::unique_ptr<FeedSource> make_feed_source(const FeedCommandOptions& options, double speed, std::ostream& warnings) {
    if (options.feed.empty()) {
        refuse(options.listen || options.send_port || !options.record.empty(), "--listen, --send-port and --record go with --feed");
        return nullptr;
    }
    const FeedChoice choice = parse_feed_choice(options.feed);
    if (const auto* recording = std::get_if<RecordingChoice>(&choice)) {
        refuse(options.listen || options.send_port || !options.record.empty(),
               "--listen, --send-port and --record go with a simulator's feed, not with a recording");
        // The reader takes in the header as it is constructed, so the protocol is known here,
        // before any datagram is played.
        auto reader = std::make_unique<RecordingReader>(recording->file, &warnings);
        const ProtocolDescriptor& protocol = reader->protocol();
        const std::string name = std::filesystem::path(recording->file).filename().string();
        auto player = std::make_unique<RecordingPlayer>(std::move(reader));
        // Points into the player that the SimulatorFeed is about to own. Moving the unique_ptr
        // leaves the player where it is, so the pointer holds as long as the feed keeps it; it is
        // null for a recording without frames.
        const RecordingPlayer* session = player->plays_frames() ? player.get() : nullptr;
        // Copied before the call below, because the order in which its arguments are evaluated is
        // not fixed and one of them moves `player` away.
        const RecordedSession recorded = player->session();
        return std::make_unique<FeedSource>(
            FeedSource::Description{"recording " + name + " (" + std::string(protocol.display_name) + ")", "no data from recording " + name, true},
            std::make_unique<SimulatorFeed>(FeedOptions{&protocol, std::nullopt, recorded.two_way}, std::move(player), warnings), session,
            recorded.start_wall_ms);
    }

    const SimulatorChoice& simulator = std::get<SimulatorChoice>(choice);
    const ProtocolDescriptor& protocol = *simulator.protocol;
    const std::string display(protocol.display_name);
    // Only a protocol that is listened to and has a writer needs a separate port to send to; the
    // message tells the two other cases apart.
    refuse(options.send_port && (protocol.transport != Transport::udp_listen || !protocol.make_writer),
           "--send-port: " + display + (protocol.make_writer ? " answers where the panel asks from" : " takes nothing back"));
    if (protocol.transport == Transport::timed_file) {
        refuse(options.listen || !options.record.empty(), "--listen and --record go with a simulator's feed, not with a file");
        const std::string name = std::filesystem::path(simulator.file).filename().string();
        auto source = std::make_unique<TimedLinePlayer>(simulator.file, protocol.line_time_ms, protocol.max_line_bytes, &warnings);
        return std::make_unique<FeedSource>(
            FeedSource::Description{display + " file " + name, "no data from " + display + " file " + name, true},
            std::make_unique<SimulatorFeed>(FeedOptions{&protocol, std::nullopt, false}, std::move(source), warnings));
    }
    // Reached by UDP and TCP feeds only, since recordings and timed files have returned above.
    refuse(speed != 1.0, "--speed is for the built-in flight, recordings and files: a simulator's feed runs in real time");

    std::unique_ptr<DatagramSource> source;
    std::optional<Endpoint> way_back;
    std::string title;
    std::string no_data;
    const std::string listen_address = options.listen.value_or(std::string(default_listen_address));
    switch (protocol.transport) {
        case Transport::udp_listen: {
            const Endpoint local{listen_address, simulator.endpoint.port};
            auto socket = UdpSocket::bound(local);
            // A small buffer is only warned about; the feed opens all the same.
            if (socket.receive_buffer_bytes() < wanted_receive_buffer_bytes) {
                warnings << protocol.name << ": the system gives the port a receive buffer of " << socket.receive_buffer_bytes()
                         << " bytes, less than a second of the busiest simulator's datagrams (" << wanted_receive_buffer_bytes
                         << "); raise net.core.rmem_max to keep floods whole\n";
            }
            source = std::make_unique<UdpDatagramSource>(std::move(socket));
            if (protocol.make_writer) {
                // Port 49002 gives 49003. After 65535 it goes round to 1, because 65536 would
                // become port 0 in 16 bits.
                const auto port = static_cast<std::uint16_t>(local.port == 65535 ? 1 : local.port + 1);
                way_back = Endpoint{std::string(default_listen_address), options.send_port.value_or(port)};
            }
            title = display + " on " + endpoint_text(local);
            no_data = "no data from " + display + " on port " + std::to_string(local.port);
            break;
        }
        case Transport::udp_subscribe: {
            // Port 0 lets the system pick a free one. The source sends from the socket it reads,
            // so the simulator's answers to a request come back to that port.
            source = std::make_unique<UdpDatagramSource>(UdpSocket::bound({listen_address, 0}));
            way_back = simulator.endpoint;
            title = display + " at " + endpoint_text(simulator.endpoint);
            no_data = "no data from " + display + " at " + endpoint_text(simulator.endpoint);
            break;
        }
        case Transport::tcp_connect: {
            refuse(options.listen.has_value(), "--listen: " + display + " over TCP is a server the panel connects to");
            source = std::make_unique<TcpLineSource>(simulator.endpoint, protocol.max_line_bytes, warnings, std::string(protocol.name));
            title = display + " from " + endpoint_text(simulator.endpoint) + " (TCP)";
            no_data = "no data from " + display + " at " + endpoint_text(simulator.endpoint);
            break;
        }
        // Has returned above; the case is here to keep the switch complete.
        case Transport::timed_file: break;
    }
    auto feed = std::make_unique<SimulatorFeed>(FeedOptions{&protocol, way_back, false}, std::move(source), warnings);
    // A recording keeps the panel clock's start, so that its replay's gauges run on the same clock.
    std::optional<std::int64_t> start_wall_ms;
    if (!options.record.empty()) {
        start_wall_ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
        // Whether a way back exists is written into the recording, and the recording branch above
        // hands it to the feed again as `recorded.two_way`.
        feed->record_to(std::make_unique<RecordingWriter>(options.record, protocol, &warnings,
                                                          RecordedSession{start_wall_ms, way_back.has_value()}));
    }
    return std::make_unique<FeedSource>(FeedSource::Description{title, no_data, false}, std::move(feed), nullptr, start_wall_ms);
}

}  // namespace bench::feeds
