// The live panel's feed options (--feed, --listen, --send-port, --record)
// and the source they name. What a protocol needs is read from its
// descriptor in the registry; `--feed help` lists them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>

#include <CLI/CLI.hpp>

#include "bench/sources/feeds/feed_recording.h"
#include "bench/sources/feeds/feed_source.h"

namespace bench::feeds {

struct FeedCommandOptions {
    std::string feed;                       // NAME[:...] of a protocol, file:FILE, help; empty: no feed
    std::optional<std::string> listen;      // the address to listen on; 127.0.0.1 when not given
    std::optional<std::uint16_t> send_port; // where a listening simulator takes the knobs' settings; the feed's port + 1 when not given
    std::string record;                     // the recording to write; empty: none
};

inline constexpr std::string_view default_listen_address = "127.0.0.1";
inline constexpr std::string_view feed_help = "help";

// What --feed names: a protocol (with its port, server or file), or a recording.
struct SimulatorChoice {
    const ProtocolDescriptor* protocol = nullptr;
    Endpoint endpoint;   // the panel's port (udp_listen) or the simulator's, server's address and port
    std::string file;    // a timed file's
};
struct RecordingChoice {
    std::string file;
};
using FeedChoice = std::variant<SimulatorChoice, RecordingChoice>;

// Reads a --feed value; throws FeedError saying what is wrong with it.
FeedChoice parse_feed_choice(std::string_view text);

void add_feed_options(CLI::App& command, FeedCommandOptions& options);

// The source the options name, or null when no --feed is given. `speed` is
// the panel clock's: only a recording or a file plays faster. Throws
// FeedError (a bad combination of options, a port that cannot be opened, a
// file that is none), RecordingError (a recording that cannot be read, with
// its line) or FileWriteError (a recording that cannot be written).
std::unique_ptr<FeedSource> make_feed_source(const FeedCommandOptions& options, double speed, std::ostream& warnings);

}  // namespace bench::feeds
