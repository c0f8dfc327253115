// The rate-limited warnings of what a feed skips; see bad_datagram_log.h.
#include "bench/sources/feeds/bad_datagram_log.h"

namespace bench::feeds {

// Counts what a feed skips and writes warnings at a limited pace. BadDatagramLog sends each event
// to one of three RateLimitedCounts, each with its own interval, so a flood of one kind does not
// hold back the first warning of another. note either warns now or adds to the unreported count,
// and tick later sums that up. The caller must keep calling tick, or a burst that has ended may
// stay unreported.
RateLimitedCount::RateLimitedCount(std::ostream& warnings, std::string feed_name, std::string verb, std::string one, std::string many)
    : warnings_(warnings), feed_name_(std::move(feed_name)), verb_(std::move(verb)), one_(std::move(one)), many_(std::move(many)) {}

void RateLimitedCount::note(std::uint64_t count, const std::string& first_line, const std::string& detail, std::int64_t now_ms,
                            bool at_once) {
    total_ += count;
    // With events at 0, 1000 and 2000 ms the first is written at once and two are held; tick at
    // 5000 then reports 2 in the last 5 s, 3 in all.
    const bool due = !last_warning_ms_ || now_ms - *last_warning_ms_ >= warning_interval_ms;
    if (due || at_once) {
        // The held events came earlier, so their summary goes first. Inside the interval tick
        // writes nothing, and they wait on.
        if (unreported_ > 0) tick(now_ms);
        warnings_ << feed_name_ << ": " << first_line << '\n';
        // A line forced by `at_once` leaves the time alone; otherwise a run of new senders would
        // keep putting off the summary.
        if (due) last_warning_ms_ = now_ms;
        return;
    }
    if (unreported_ == 0) first_unreported_ = detail;
    unreported_ += count;
}

void RateLimitedCount::tick(std::int64_t now_ms) {
    if (unreported_ == 0 || (last_warning_ms_ && now_ms - *last_warning_ms_ < warning_interval_ms)) return;
    warnings_ << feed_name_ << ": " << verb_ << " " << unreported_ << " " << (unreported_ == 1 ? one_ : many_) << " in the last "
              << (warning_interval_ms / 1000) << " s (" << total_ << " in all)";
    if (!first_unreported_.empty()) warnings_ << "; the first: " << first_unreported_;
    warnings_ << '\n';
    unreported_ = 0;
    first_unreported_.clear();
    // A summary opens a new interval too, so an event just after it is held.
    last_warning_ms_ = now_ms;
}

BadDatagramLog::BadDatagramLog(std::ostream& warnings, std::string feed_name)
    : bad_(warnings, feed_name, "skipped", "bad datagram", "bad datagrams"),
      others_(warnings, feed_name, "skipped", "datagram from another sender", "datagrams from other senders"),
      drops_(warnings, feed_name, "the system dropped", "datagram", "datagrams") {}

void BadDatagramLog::note(const DatagramFault& fault, std::int64_t now_ms) {
    ++by_kind_[static_cast<std::size_t>(fault.kind)];
    bad_.note(1, "skipped a bad datagram: " + describe(fault), describe(fault), now_ms);
}

void BadDatagramLog::note_other_sender(const Endpoint& other, const Endpoint& followed, std::int64_t now_ms) {
    const std::string sender = endpoint_text(other);
    const std::string detail = "from " + sender + " while following " + endpoint_text(followed);
    // The size is tested before the insert, so the set stops growing at 32 names; senders after
    // that are only counted.
    const bool new_sender = named_senders_.size() < most_senders_named && named_senders_.insert(sender).second;
    others_.note(1, "skipped a datagram from " + sender + ": the feed follows " + endpoint_text(followed) +
                        ", the first sender, until it is silent for a second",
                 detail, now_ms, new_sender);
}

void BadDatagramLog::note_system_drops(std::uint64_t dropped_in_all, std::int64_t now_ms) {
    // The system's count is a running total, and total() is the part already noted: 10 and then 14
    // adds 4. A count that has not grown adds nothing.
    if (dropped_in_all <= drops_.total()) return;
    const std::uint64_t more = dropped_in_all - drops_.total();
    drops_.note(more,
                "the system dropped " + std::to_string(more) + " datagrams before the panel read them (" + std::to_string(dropped_in_all) +
                    " in all): they came faster than its receive buffer holds",
                "", now_ms);
}

void BadDatagramLog::tick(std::int64_t now_ms) {
    bad_.tick(now_ms);
    others_.tick(now_ms);
    drops_.tick(now_ms);
}

}  // namespace bench::feeds
