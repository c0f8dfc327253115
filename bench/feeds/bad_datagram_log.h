// Counting the datagrams a feed skips, and warning about them without
// flooding the terminal: the first bad datagram at once, then at most one
// line every few seconds with how many were skipped and the first of them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "bench/feeds/datagram_fault.h"

namespace bench::feeds {

inline constexpr std::int64_t warning_interval_ms = 5000;

class BadDatagramLog {
public:
    // `feed_name` opens each warning ("flightgear").
    BadDatagramLog(std::ostream& warnings, std::string feed_name);

    void note(const DatagramFault& fault, std::int64_t now_ms);
    // Writes the summary of what was skipped since the last warning, once the interval has passed.
    void tick(std::int64_t now_ms);

    std::uint64_t total() const { return total_; }
    std::uint64_t count(FaultKind kind) const { return by_kind_[static_cast<std::size_t>(kind)]; }

private:
    std::ostream& warnings_;
    std::string feed_name_;
    std::uint64_t total_ = 0;
    std::array<std::uint64_t, 8> by_kind_{};
    std::optional<std::int64_t> last_warning_ms_;
    std::uint64_t unreported_ = 0;
    std::string first_unreported_;
};

}  // namespace bench::feeds
