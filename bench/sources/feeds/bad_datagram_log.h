// Counting what a feed skips, and warning about it without flooding the
// terminal: bad datagrams, datagrams from a second sender, and datagrams the
// system dropped before the panel read them. The first of each at once, then
// at most one line every few seconds with how many since and the first of them;
// each other sender is named at once when it first comes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <set>
#include <string>

#include "bench/sources/feeds/datagram_fault.h"
#include "bench/sources/feeds/udp_socket.h"

namespace bench::feeds {

inline constexpr std::int64_t warning_interval_ms = 5000;
// Other senders named at once, at most: beyond them (a scan of forged
// senders) only the summaries speak.
inline constexpr std::size_t most_senders_named = 32;

// One kind of skipped datagram: counted, said at once the first time, then summed up at most every interval.
class RateLimitedCount {
public:
    // The summary says `verb` N `one` or `many`: "skipped", "bad datagram", "bad datagrams".
    RateLimitedCount(std::ostream& warnings, std::string feed_name, std::string verb, std::string one, std::string many);
    // `count` more skipped; `first_line` says the first of them in full, `detail`
    // (when not empty) names it in the summary that follows. `at_once`: say
    // `first_line` now even inside the interval, the summaries keeping their pace.
    void note(std::uint64_t count, const std::string& first_line, const std::string& detail, std::int64_t now_ms,
              bool at_once = false);
    void tick(std::int64_t now_ms);
    std::uint64_t total() const { return total_; }

private:
    std::ostream& warnings_;
    std::string feed_name_;
    std::string verb_;
    std::string one_;
    std::string many_;
    std::uint64_t total_ = 0;
    std::optional<std::int64_t> last_warning_ms_;
    std::uint64_t unreported_ = 0;
    std::string first_unreported_;
};

class BadDatagramLog {
public:
    // `feed_name` opens each warning ("flightgear").
    BadDatagramLog(std::ostream& warnings, std::string feed_name);

    void note(const DatagramFault& fault, std::int64_t now_ms);
    // A datagram from `other` while the feed follows `followed`.
    void note_other_sender(const Endpoint& other, const Endpoint& followed, std::int64_t now_ms);
    // The system's count of datagrams it dropped on the feed's socket, since it opened.
    void note_system_drops(std::uint64_t dropped_in_all, std::int64_t now_ms);
    // Writes the summaries of what was skipped since the last warnings, once the interval has passed.
    void tick(std::int64_t now_ms);

    std::uint64_t total() const { return bad_.total(); }
    std::uint64_t count(FaultKind kind) const { return by_kind_[static_cast<std::size_t>(kind)]; }
    std::uint64_t from_other_senders() const { return others_.total(); }
    std::uint64_t dropped_by_system() const { return drops_.total(); }

private:
    RateLimitedCount bad_;
    RateLimitedCount others_;
    RateLimitedCount drops_;
    std::array<std::uint64_t, fault_kinds> by_kind_{};
    std::set<std::string> named_senders_;   // "address:port"
};

}  // namespace bench::feeds
