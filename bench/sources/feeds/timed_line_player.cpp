// The timed line player; see timed_line_player.h.
#include "bench/sources/feeds/timed_line_player.h"

namespace bench::feeds {
namespace {

constexpr std::int64_t ms_per_day = 24LL * 3600 * 1000;
// A line a little over the protocol's longest is handed on, for its reader
// to refuse as oversized; a line this many times longer is no such file.
constexpr std::size_t far_longer_lines = 64;

}  // namespace

TimedLinePlayer::TimedLinePlayer(const std::filesystem::path& file, LineTime line_time_ms, std::size_t max_line_bytes,
                                 std::ostream* notes)
    : input_(file, far_longer_lines * max_line_bytes, notes), line_time_ms_(line_time_ms) {
    read_ahead();
}

void TimedLinePlayer::read_ahead() {
    std::optional<std::string> line = input_.next_line();
    if (!line) {
        ahead_.reset();
        return;
    }
    if (const std::optional<std::int64_t> time_ms = line_time_ms_(*line)) {
        if (!first_time_ms_) first_time_ms_ = last_time_ms_ = *time_ms;
        if (*time_ms < last_time_ms_ - ms_per_day / 2) day_offset_ms_ += ms_per_day;
        last_time_ms_ = *time_ms;
        // Never backwards: a sentence out of order arrives with the one before it.
        arrival_ms_ = std::max(arrival_ms_, day_offset_ms_ + *time_ms - *first_time_ms_);
    }
    ahead_ = ArrivedDatagram{arrival_ms_, std::move(*line), std::nullopt};
}

void TimedLinePlayer::collect(std::int64_t now_ms, std::size_t limit, std::vector<ArrivedDatagram>& arrived) {
    for (std::size_t taken = 0; taken < limit && ahead_ && ahead_->arrival_ms <= now_ms; ++taken) {
        arrived.push_back(std::move(*ahead_));
        read_ahead();
    }
}

}  // namespace bench::feeds
