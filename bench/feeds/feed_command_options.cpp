// The feed options and the source they name; see feed_command_options.h.
#include "bench/feeds/feed_command_options.h"

#include <charconv>

#include "bench/feeds/condor_protocol.h"
#include "bench/feeds/flightgear_protocol.h"

namespace bench::feeds {
namespace {

constexpr std::string_view file_prefix = "file:";

std::string display_name(FeedProtocol protocol) { return protocol == FeedProtocol::flightgear ? "FlightGear" : "Condor"; }

std::uint16_t default_port(FeedProtocol protocol) {
    return protocol == FeedProtocol::flightgear ? flightgear::default_output_port : condor::default_port;
}

std::uint16_t read_port(std::string_view text, std::string_view feed) {
    unsigned port = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || port == 0 || port > 65535) {
        throw FeedError("'" + std::string(feed) + "': '" + std::string(text) + "' is no UDP port (1 to 65535)");
    }
    return static_cast<std::uint16_t>(port);
}

}  // namespace

FeedChoice parse_feed_choice(std::string_view text) {
    if (text.starts_with(file_prefix)) {
        if (text.size() == file_prefix.size()) throw FeedError("'file:' names no recording (file:FILE)");
        return RecordingChoice{std::string(text.substr(file_prefix.size()))};
    }
    const std::size_t colon = text.find(':');
    const std::optional<FeedProtocol> protocol = protocol_named(text.substr(0, colon));
    if (!protocol) {
        throw FeedError("'" + std::string(text) + "' is not a feed (flightgear[:PORT], condor[:PORT] or file:FILE)");
    }
    const std::uint16_t port = colon == std::string_view::npos ? default_port(*protocol) : read_port(text.substr(colon + 1), text);
    return SimulatorChoice{*protocol, port};
}

void add_feed_options(CLI::App& command, FeedCommandOptions& options) {
    command.add_option("--feed", options.feed,
                       "data from a simulator instead of the built-in flight: flightgear[:PORT] (FlightGear's generic "
                       "protocol, port 5501), condor[:PORT] (Condor's UDP output, port 55278), or file:FILE (a recording)")
        ->type_name("FEED")
        ->check([](const std::string& value) {
            try {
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
                       "FlightGear's input port for the knobs' settings (default: the feed's port + 1)")
        ->type_name("PORT")
        ->check(CLI::Range(1, 65535));
    command.add_option("--record", options.record, "save the feed's datagrams with their arrival times")->type_name("FILE");
}

std::unique_ptr<FeedSource> make_feed_source(const FeedCommandOptions& options, double speed, std::ostream& warnings) {
    if (options.feed.empty()) {
        if (options.listen || options.send_port || !options.record.empty()) {
            throw FeedError("--listen, --send-port and --record go with --feed");
        }
        return nullptr;
    }
    const FeedChoice choice = parse_feed_choice(options.feed);
    if (const auto* recording = std::get_if<RecordingChoice>(&choice)) {
        if (options.listen || options.send_port || !options.record.empty()) {
            throw FeedError("--listen, --send-port and --record go with a simulator's feed, not with a recording");
        }
        Recording played = read_recording(recording->file);
        const FeedProtocol protocol = played.protocol;
        const std::string name = std::filesystem::path(recording->file).filename().string();
        return std::make_unique<FeedSource>(
            FeedSource::Description{"recording " + name + " (" + display_name(protocol) + ")", "no data from recording " + name, true},
            std::make_unique<SimulatorFeed>(FeedOptions{protocol, std::nullopt},
                                            std::make_unique<RecordingPlayer>(std::move(played)), warnings));
    }

    const SimulatorChoice& simulator = std::get<SimulatorChoice>(choice);
    if (speed != 1.0) throw FeedError("--speed is for the built-in flight and recordings: a simulator's feed runs in real time");
    std::optional<std::uint16_t> input_port;
    if (simulator.protocol == FeedProtocol::flightgear) {
        input_port = options.send_port.value_or(static_cast<std::uint16_t>(simulator.port == 65535 ? 1 : simulator.port + 1));
    } else if (options.send_port) {
        throw FeedError("--send-port: Condor takes nothing back");
    }
    const Endpoint local{options.listen.value_or(std::string(default_listen_address)), simulator.port};
    auto source = std::make_unique<UdpDatagramSource>(UdpSocket::bound(local));
    auto feed = std::make_unique<SimulatorFeed>(FeedOptions{simulator.protocol, input_port}, std::move(source), warnings);
    if (!options.record.empty()) feed->record_to(std::make_unique<RecordingWriter>(options.record, simulator.protocol));
    const std::string name = display_name(simulator.protocol);
    return std::make_unique<FeedSource>(
        FeedSource::Description{name + " on " + local.address + ":" + std::to_string(local.port),
                                "no data from " + name + " on port " + std::to_string(local.port), false},
        std::move(feed));
}

}  // namespace bench::feeds
